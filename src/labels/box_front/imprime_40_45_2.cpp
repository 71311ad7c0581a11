#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_frame.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"

namespace labels::box_front {

namespace {

const QString kCalibri = QStringLiteral("Calibri");
const QString kFranklinMedium = QStringLiteral("Franklin Gothic Medium");

// The integer part and the cents end against this edge, "R$" and "À VISTA"
// sit left of 38.5.
constexpr double kPriceRightMm = 39.3;
constexpr double kPriceLabelsRightMm = 38.5;

void price_block(frame::Call& call, const QString& m_preco) {
  platform::PrintSurface& p = call.ctx.printer;
  const float X = call.X, Y = call.Y;
  // Both parts come from the price as passed, blanks included.
  const QString inteiro = m_preco.left(m_preco.indexOf(QLatin1Char(',')) + 1);
  const QString centavos = m_preco.right(2);

  p.set_font(kCalibri, 9, true);
  const double wc = p.text_width_mm(centavos);
  p.set_font(kCalibri, 30, true);
  const double wi = p.text_width_mm(inteiro);
  p.print_text_at(X + kPriceRightMm - wc - wi + 0.1, Y + 6.7, inteiro);

  p.set_font(kCalibri, 9, true);
  p.print_text_at(X + kPriceRightMm - wc - 0.1, Y + 9, centavos);

  const QString rs = QStringLiteral("R$");
  p.set_font(QStringLiteral("Malgun Gothic Semilight"), 7, true);
  const double wr = p.text_width_mm(rs);
  p.print_text_at(X + kPriceLabelsRightMm - wc - wi - wr - 0.35, Y + 13.4, rs);

  const QString avista = QStringLiteral("À VISTA");
  p.set_font(kFranklinMedium, 6, false);
  const double wv = p.text_width_mm(avista);
  p.print_text_at(X + kPriceLabelsRightMm - wc - wi - wr - wv - 1, Y + 14.4, avista);
}

void size_line(frame::Call& call, const QString& m_tamanho) {
  if (platform::trim_blanks(m_tamanho).isEmpty()) return;
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font_bold(true);
  p.set_font_name(kCalibri);
  // By the length as passed, blanks counted; four or more prints nothing.
  switch (m_tamanho.size()) {
    case 1:
      p.set_font_size(32);
      p.print_text_at(call.X + 4.1, call.Y + 31, m_tamanho);
      break;
    case 2:
      p.set_font_size(32);
      p.print_text_at(call.X + 1.6, call.Y + 31, m_tamanho);
      break;
    case 3:
      p.set_font_size(22);
      p.print_text_at(call.X + 1.2, call.Y + 34, m_tamanho);
      break;
    default:
      break;
  }
  p.set_font_bold(false);
}

}  // namespace

void Imprime_40_45_2(BoxFrontContext& ctx, const QString& M_TIPO, QString& m_descricao,
                     const QString& m_cor, const QString& m_referencia, const QString& m_codigo,
                     const QString& m_codbar, const QString& m_tamanho, const QString& m_preco,
                     std::int16_t m_qte, QString& m_promocao, const QString& m_semana,
                     const QString& m_bandeira) {
  frame::Call call{ctx};
  frame::enter(call, m_promocao);
  frame::clean_description(m_descricao);
  frame::split_description(call, m_descricao);
  const bool priced = platform::trim_blanks(m_preco) != QLatin1String("0,00");

  frame::for_each_label(call, m_qte, [&] {
    platform::PrintSurface& p = ctx.printer;
    frame::hand_over_code(call, m_codbar);
    frame::week_line(call, false, m_semana);
    frame::rn_mark(call);
    frame::ean13_block(call);
    frame::logo(call, M_TIPO, {2.5, 1.5, 38, 6});

    if (priced) {
      p.set_font(kFranklinMedium, 12, true);
      p.print_text_at(call.X + 30, call.Y - 0.3, m_referencia);
      price_block(call, m_preco);
    } else {
      p.set_font(kFranklinMedium, 30, true);
      p.print_text_at(call.X + 20, call.Y - 2.5, m_referencia);
      frame::fitted_line(call, ctx.txtcomplemento, 8, frame::Anchor::Centred, 9.3);
      frame::fitted_line(call, ctx.txtsubsegmento, 12, frame::Anchor::Centred, 12.5);
      p.set_font_bold(false);
    }

    frame::band_line(call, false, m_bandeira);
    frame::detail_lines(call, false, m_codigo, m_cor);
    size_line(call, m_tamanho);
    frame::barcode_digits(call, {{1, 6, 16.4}, {7, 7, 27.7}});
  });
}

}  // namespace labels::box_front
