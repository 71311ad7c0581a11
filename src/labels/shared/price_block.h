#pragma once
// The price block of the priced labels (box front, accessory): the whole part
// with its comma in large type, the cents, "R$" and "À VISTA", each layout
// placing them leftwards from its own right edge. Placed first and printed
// after, so that the logo beside it and the lines below can keep clear of
// where its ink lands.
#include <QPointF>
#include <QString>
#include <array>

#include "platform/ink_rows.h"

namespace platform {
class PrintSurface;
}

namespace labels::shared {

struct PriceBlock {
  // From the price as passed, blanks included: up to and including its first
  // comma (empty without one), and its last two characters.
  QString inteiro, centavos;
  double inteiro_pt = 0, centavos_pt = 0;  // "Calibri" bold
  double largura_inteiro = 0;              // the whole part is narrowed within it
  QPointF at_inteiro, at_centavos, at_rs, at_avista;
  // Where each part's ink lands: whole part, cents, "R$", "À VISTA".
  std::array<platform::InkRows, 4> ink{};
};

// The two parts of m_preco, nothing placed yet.
PriceBlock price_parts(const QString& m_preco);
// Widths of the fixed texts in their fonts: "R$" ("Malgun Gothic Semilight"
// 7 pt bold) and "À VISTA" ("Franklin Gothic Medium" 6 pt).
double rs_width_mm(platform::PrintSurface& printer);
double avista_width_mm(platform::PrintSurface& printer);
// Fills in where each part's ink lands, from the places and sizes set.
void find_price_ink(platform::PrintSurface& printer, PriceBlock& block);
// Prints the four parts where the block has them.
void print_price_block(platform::PrintSurface& printer, const PriceBlock& block);

}  // namespace labels::shared
