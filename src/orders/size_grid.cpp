/*
 * Reads the quantity boxes of the size grid as whole numbers and totals them. exibe_itens adds the
 * extra quantity from extra_quantity to every filled box and rewrites it, and soma totals the
 * boxes unchanged. Both skip blank boxes and leave unreadable ones out of the pair count.
 */
#include "orders/size_grid.h"

#include "platform/text_codec.h"

namespace orders {

std::optional<int> grid_number(const QString& text) {
  const QString t = platform::trim_blanks(text);
  const bool negative = t.startsWith(u'-');
  const QStringView digits = QStringView(t).sliced(negative ? 1 : 0);
  // A lone "-" has no digits and is refused. Refusing more than nine digits keeps value*10 within
  // int, since 999999999 still fits.
  if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

namespace {
bool filled(const QString& text) { return !platform::trim_blanks(text).isEmpty(); }
}  // namespace

GridTotals exibe_itens(GridBoxes& boxes, int extra) {
  GridTotals totals;
  for (int j = 0; j < kGridColumns; ++j) {
    if (!filled(boxes[j])) continue;
    totals.shown[j] = true;
    const auto value = grid_number(boxes[j]);
    if (!value) continue;
    // Past 32767 the extra is not added: the box keeps its pairs and counts
    // them, as the totals after an edit and the print run read it.
    if (*value + extra > 32767) {
      // When the sum would pass 32767, the box text is left unchanged.
      totals.pares += *value;
      continue;
    }
    boxes[j] = QString::number(*value + extra);
    totals.pares += *value + extra;
  }
  totals.ocultas = totals.pares * 2;
  return totals;
}

GridTotals soma(const GridBoxes& boxes) {
  GridTotals totals;
  for (int j = 0; j < kGridColumns; ++j) {
    if (!filled(boxes[j])) continue;
    totals.shown[j] = true;
    if (const auto value = grid_number(boxes[j])) totals.pares += *value;
  }
  totals.ocultas = totals.pares * 2;
  return totals;
}

int extra_quantity(bool panel_shown, const QString& lote_text) {
  if (!panel_shown || !filled(lote_text)) return 0;
  // A text that grid_number refuses counts as 0.
  return grid_number(lote_text).value_or(0);
}

}  // namespace orders
