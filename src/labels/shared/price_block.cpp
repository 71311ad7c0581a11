/*
 * Splits a price into its whole part and cents, measures the fixed "R$" and "À VISTA" texts, and
 * both finds where the four parts' ink lands and prints them. find_price_ink and print_price_block
 * set each part's font in the same order and at the same places, so the ink found is where the
 * printing lands; the layout sets the places and sizes between price_parts and them.
 */
#include "labels/shared/price_block.h"

#include "labels/shared/label_ink.h"
#include "platform/print_surface.h"

namespace labels::shared {

namespace {
const QString kCalibri = QStringLiteral("Calibri");
const QString kMalgun = QStringLiteral("Malgun Gothic Semilight");
const QString kFranklinMedium = QStringLiteral("Franklin Gothic Medium");
const QString kRs = QStringLiteral("R$");
const QString kAVista = QStringLiteral("À VISTA");

void rs_font(platform::PrintSurface& p) { p.set_font(kMalgun, 7, true); }
void avista_font(platform::PrintSurface& p) { p.set_font(kFranklinMedium, 6, false); }
}  // namespace

PriceBlock price_parts(const QString& m_preco) {
  PriceBlock b;
  // Without a comma indexOf gives -1, so left(0) is empty; for "12,90" the comma is at 2 and
  // left(3) gives "12,".
  b.inteiro = m_preco.left(m_preco.indexOf(QLatin1Char(',')) + 1);
  b.centavos = m_preco.right(2);
  return b;
}

double rs_width_mm(platform::PrintSurface& p) {
  rs_font(p);
  return p.text_width_mm(kRs);
}

double avista_width_mm(platform::PrintSurface& p) {
  avista_font(p);
  return p.text_width_mm(kAVista);
}

void find_price_ink(platform::PrintSurface& p, PriceBlock& b) {
  p.set_font(kCalibri, b.inteiro_pt, true);
  // Measured within largura_inteiro, as print_text_within narrows the whole part when it prints.
  b.ink[0] = text_ink_within(p, b.at_inteiro.x(), b.at_inteiro.y(), b.inteiro, b.largura_inteiro);
  p.set_font(kCalibri, b.centavos_pt, true);
  b.ink[1] = text_ink_rows(p, b.at_centavos.x(), b.at_centavos.y(), b.centavos);
  rs_font(p);
  b.ink[2] = text_ink_rows(p, b.at_rs.x(), b.at_rs.y(), kRs);
  avista_font(p);
  b.ink[3] = text_ink_rows(p, b.at_avista.x(), b.at_avista.y(), kAVista);
}

void print_price_block(platform::PrintSurface& p, const PriceBlock& b) {
  p.set_font(kCalibri, b.inteiro_pt, true);
  p.print_text_within(b.at_inteiro.x(), b.at_inteiro.y(), b.inteiro, b.largura_inteiro);
  p.set_font(kCalibri, b.centavos_pt, true);
  p.print_text_at(b.at_centavos.x(), b.at_centavos.y(), b.centavos);
  rs_font(p);
  p.print_text_at(b.at_rs.x(), b.at_rs.y(), kRs);
  avista_font(p);
  p.print_text_at(b.at_avista.x(), b.at_avista.y(), kAVista);
}

}  // namespace labels::shared
