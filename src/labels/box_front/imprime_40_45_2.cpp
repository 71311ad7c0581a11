#include <algorithm>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/shared/label_ink.h"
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
  const QString rs = QStringLiteral("R$");
  const QString avista = QStringLiteral("À VISTA");

  p.set_font(kCalibri, 9, true);
  const double wc = p.text_width_mm(centavos);
  p.set_font(QStringLiteral("Malgun Gothic Semilight"), 7, true);
  const double wr = p.text_width_mm(rs);
  p.set_font(kFranklinMedium, 6, false);
  const double wv = p.text_width_mm(avista);
  p.set_font(kCalibri, 30, true);
  // Everything is laid out leftwards from the right edge; a long whole part
  // is narrowed so that "À VISTA" still starts inside the label.
  const double room = kPriceLabelsRightMm - wc - wr - wv - 1 - labels::shared::kInkClearanceMm;
  double wi = std::min(p.text_width_mm(inteiro), std::max(0.0, room));
  // The whole part ends where it does and, narrowed, starts clear of the
  // logo's ink in its rows: a long price reaches left under the logo.
  const double right_end = X + kPriceRightMm - wc + 0.1;
  const QRectF ink = labels::shared::text_ink(p, right_end, Y + 6.7, inteiro);
  const QRectF logo = frame::logo_ink_in_rows(call, ink.top() - labels::shared::kInkClearanceMm,
                                              ink.bottom() + labels::shared::kInkClearanceMm);
  if (!ink.isEmpty() && !logo.isEmpty()) {
    // Narrowed by s, the ink starts at x + bearing * s, with x = right_end - wi.
    const double full = std::max(p.text_width_mm(inteiro), ink.right() - right_end);
    const double bearing = std::clamp(ink.left() - right_end, 0.0, full);
    const double span = right_end - logo.right() - labels::shared::kInkClearanceMm;
    const double fits = full > bearing ? span / (1 - bearing / full) : span;
    wi = std::clamp(fits, 0.0, wi);
  }
  using labels::shared::print_clear_of;
  // Each is printed within the width the block gives it; the boxes kept are
  // where its ink landed.
  const double x_inteiro = right_end - wi;
  call.price[0] = print_clear_of(p, x_inteiro, Y + 6.7, inteiro,
                                 x_inteiro + wi + labels::shared::kInkClearanceMm);

  p.set_font(kCalibri, 9, true);
  call.price[1] = labels::shared::text_ink(p, X + kPriceRightMm - wc - 0.1, Y + 9, centavos);
  p.print_text_at(X + kPriceRightMm - wc - 0.1, Y + 9, centavos);

  p.set_font(QStringLiteral("Malgun Gothic Semilight"), 7, true);
  const double x_rs = X + kPriceLabelsRightMm - wc - wi - wr - 0.35;
  call.price[2] = labels::shared::text_ink(p, x_rs, Y + 13.4, rs);
  p.print_text_at(x_rs, Y + 13.4, rs);

  p.set_font(kFranklinMedium, 6, false);
  const double x_avista = X + kPriceLabelsRightMm - wc - wi - wr - wv - 1;
  call.price[3] = labels::shared::text_ink(p, x_avista, Y + 14.4, avista);
  p.print_text_at(x_avista, Y + 14.4, avista);
}

void size_line(frame::Call& call, const QString& m_tamanho) {
  if (platform::trim_blanks(m_tamanho).isEmpty()) return;
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font_bold(true);
  p.set_font_name(kCalibri);
  // By the length as passed, blanks counted; four or more prints nothing.
  // Beside the bars: a wide size is narrowed short of the quiet zone.
  const auto print = [&](double pt, double dx, double dy) {
    p.set_font_size(pt);
    const double x = call.X + dx;
    p.print_text_within(x, call.Y + dy, m_tamanho, frame::room_before_ean13(call, x));
  };
  switch (m_tamanho.size()) {
    case 1:
      print(32, 4.1, 31);
      break;
    case 2:
      print(32, 1.6, 31);
      break;
    case 3:
      print(22, 1.2, 34);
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
      p.print_text_within(call.X + 30, call.Y - 0.3, m_referencia,
                          frame::room_in_label(call, call.X + 30));
      price_block(call, m_preco);
    } else {
      p.set_font(kFranklinMedium, 30, true);
      p.print_text_within(call.X + 20, call.Y - 2.5, m_referencia,
                          frame::room_in_label(call, call.X + 20));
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
