#pragma once
// The size grid of an item: 14 quantity boxes, their extra quantity and totals.
#include <QString>
#include <array>
#include <optional>

namespace orders {

constexpr int kGridColumns = 14;
using GridBoxes = std::array<QString, kGridColumns>;

// A box's pairs: plain digits, a minus sign allowed, blanks around, from
// -32768 to 32767. The totals and the print runs both read a box by this; a
// box it does not read ("1,5") counts in no total and is refused by the runs.
std::optional<int> grid_number(const QString& text);

struct GridTotals {
  long pares = 0;    // TXTPARES
  long ocultas = 0;  // TXTOCULTAS: two hidden labels per pair
  std::array<bool, kGridColumns> shown{};  // columns with a filled box
};

// Adds the extra quantity to every filled box (a box holding 0 included),
// rewrites the boxes in plain decimal and sums them. A box that is not a
// number keeps its text and is left out of the totals; one that would pass
// 32767 with the extra keeps its text and counts the pairs it holds.
GridTotals exibe_itens(GridBoxes& boxes, int extra);

// The totals of the boxes as they stand.
GridTotals soma(const GridBoxes& boxes);

// The extra quantity of the company panel: 0 while the panel is hidden or its
// text is blank or not a number.
int extra_quantity(bool panel_shown, const QString& lote_text);

}  // namespace orders
