/*
 * Prints the 40 x 45 mm box-front labels with price, two across, through the shared frame steps.
 * For each label it pastes the week, RN mark and EAN-13, measures the reference and either the
 * price block or the fitted complement and subsegment lines, lets the logo give way to that ink,
 * then prints those texts, the band, the detail lines, the size and the bar digits. A price of
 * "0,00" switches to a larger reference with fitted lines in place of the price.
 */
#include <algorithm>

#include "labels/box_front/box_front.h"
#include "labels/box_front/box_front_frame.h"
#include "labels/shared/label_ink.h"
#include "labels/shared/price_block.h"
#include "labels/shared/size_text.h"
#include "platform/print_surface.h"
#include "platform/text_codec.h"

namespace labels::box_front {

namespace {

using labels::shared::InkRows;

const QString kCalibri = QStringLiteral("Calibri");
const QString kFranklinMedium = QStringLiteral("Franklin Gothic Medium");

// The integer part and the cents end against this edge, "R$" and "À VISTA"
// sit left of 38.5.
constexpr double kPriceRightMm = 39.3;
constexpr double kPriceLabelsRightMm = 38.5;

labels::shared::PriceBlock lay_out_price(frame::Call& call, const QString& m_preco) {
  platform::PrintSurface& p = call.ctx.printer;
  const float X = call.X, Y = call.Y;
  labels::shared::PriceBlock b = labels::shared::price_parts(m_preco);
  b.inteiro_pt = 30;
  b.centavos_pt = 9;
  // The cents, "R$" and "À VISTA" widths are all taken while 9 pt bold Calibri is set, before the
  // whole part's 30 pt is set for its own width.
  p.set_font(kCalibri, b.centavos_pt, true);
  const double wc = p.text_width_mm(b.centavos);
  const double wr = labels::shared::rs_width_mm(p);
  const double wv = labels::shared::avista_width_mm(p);
  p.set_font(kCalibri, b.inteiro_pt, true);
  // Everything is laid out leftwards from the right edge; a long whole part
  // is narrowed so that "À VISTA" still starts inside the label.
  const double room = kPriceLabelsRightMm - wc - wr - wv - 1 - labels::shared::kInkClearanceMm;
  // A negative room gives a width of 0, never a negative one. With wc 3, wr 4 and wv 8, room is
  // 22.5 mm less the clearance.
  const double wi = std::min(p.text_width_mm(b.inteiro), std::max(0.0, room));
  b.largura_inteiro = wi;
  // Narrowed, its ink still ends where it would.
  b.at_inteiro = {X + kPriceRightMm - wc + 0.1 - wi, Y + 6.7};
  b.at_centavos = {X + kPriceRightMm - wc - 0.1, Y + 9};
  // Built leftwards from 38.5 with the narrowed width: wc 3, wi 15 and wr 4 put "R$" at X + 16.15.
  b.at_rs = {X + kPriceLabelsRightMm - wc - wi - wr - 0.35, Y + 13.4};
  b.at_avista = {X + kPriceLabelsRightMm - wc - wi - wr - wv - 1, Y + 14.4};
  // Fills the block's ink rows, which the logo avoids and the detail lines later keep clear of.
  labels::shared::find_price_ink(p, b);
  return b;
}

void size_line(frame::Call& call, const QString& m_tamanho) {
  const labels::shared::SizeText size = labels::shared::size_text(m_tamanho);
  // Place 0 prints no size; 1 to 3 index kPlaces, so place 3 prints 22 pt at 1.2, 34 mm.
  if (size.place == 0) return;
  platform::PrintSurface& p = call.ctx.printer;
  p.set_font_bold(true);
  p.set_font_name(kCalibri);
  struct Place {
    double pt, dx, dy;
  };
  static constexpr Place kPlaces[] = {{32, 4.1, 31}, {32, 1.6, 31}, {22, 1.2, 34}};
  const Place& at = kPlaces[size.place - 1];
  // Beside the bars: a wide size is narrowed short of the quiet zone.
  p.set_font_size(at.pt);
  const double x = call.X + at.dx;
  // Needs ean13_block to have run for this label, since the room ends at the pasted symbol's quiet
  // zone.
  p.print_text_within(x, call.Y + at.dy, size.text, frame::room_before_ean13(call, x));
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
  // Only an exact trimmed "0,00" drops the price; "0.00" or "0" stays priced.
  const bool priced = platform::trim_blanks(m_preco) != QLatin1String("0,00");

  frame::for_each_label(call, m_qte, [&] {
    platform::PrintSurface& p = ctx.printer;
    // Must precede ean13_block, which builds the symbol from txtbarra.
    frame::hand_over_code(call, m_codbar);
    frame::week_line(call, false, m_semana);
    frame::rn_mark(call);
    frame::ean13_block(call);
    // The texts beside and below the logo are placed first: the logo gives
    // way to them.
    const double ref_pt = priced ? 12 : 30;
    const double ref_x = call.X + (priced ? 30 : 20), ref_y = call.Y + (priced ? -0.3 : -2.5);
    const double ref_room = frame::room_in_label(call, ref_x);
    p.set_font(kFranklinMedium, ref_pt, true);
    // Measured with the same font, position and room as print_reference, so the logo avoids the
    // ink as it will print.
    const InkRows reference = labels::shared::text_ink_within(p, ref_x, ref_y, m_referencia, ref_room);
    const auto print_reference = [&] {
      p.set_font(kFranklinMedium, ref_pt, true);
      p.print_text_within(ref_x, ref_y, m_referencia, ref_room);
    };

    if (priced) {
      const labels::shared::PriceBlock price = lay_out_price(call, m_preco);
      frame::logo(call, M_TIPO, {2.5, 1.5, 38, 6},
                  {reference, price.ink[0], price.ink[1], price.ink[2], price.ink[3]});
      print_reference();
      labels::shared::print_price_block(p, price);
      // The detail lines keep clear of where the block's ink landed.
      call.price = price.ink;
    } else {
      // fit_line leaves the printer at its fitted size, so fitted_ink sets each line's font again
      // before measuring.
      const frame::FittedLine complemento =
          frame::fit_line(call, ctx.txtcomplemento, 8, frame::Anchor::Centred, 9.3);
      const frame::FittedLine subsegmento =
          frame::fit_line(call, ctx.txtsubsegmento, 12, frame::Anchor::Centred, 12.5);
      const InkRows complemento_ink = frame::fitted_ink(call, complemento);
      const InkRows subsegmento_ink = frame::fitted_ink(call, subsegmento);
      frame::logo(call, M_TIPO, {2.5, 1.5, 38, 6}, {reference, complemento_ink, subsegmento_ink});
      print_reference();
      frame::print_fitted(call, complemento);
      frame::print_fitted(call, subsegmento);
      p.set_font_bold(false);
    }

    // Must precede detail_lines, which keeps clear of the band's ink stored in call.band.
    frame::band_line(call, false, m_bandeira);
    frame::detail_lines(call, false, m_codigo, m_cor);
    size_line(call, m_tamanho);
    // txtbarra characters 1 to 6 print at X + 16.4 and 7 to 13 at X + 27.7, each stopping short of
    // the next guard bars.
    frame::barcode_digits(call, {{1, 6, 16.4}, {7, 7, 27.7}});
  });
}

}  // namespace labels::box_front
