/*
 * Keeps the two-across column counter: a label's origin follows from the column, the counter
 * advances under a 16-bit overflow check, and a full row resets it and starts a page.
 */
#include "labels/shared/print_state.h"

#include <limits>

#include "barcodes/barcode_error.h"
#include "platform/print_surface.h"

namespace labels::shared {

QString letra_bandeira_do_banner(const std::optional<QString>& caption) {
  // An unreadable caption counts as the brand banner.
  if (!caption) return QStringLiteral("S");
  return caption->startsWith(QLatin1Char('S'), Qt::CaseSensitive) ? QStringLiteral("S")
                                                                  : QStringLiteral("X");
}

LabelOrigin origem_da_etiqueta(std::int16_t coluna_atual, const TwoAcrossMargins& margens) {
  // Only 1 takes the left margin; the starting 0, as well as 2, takes col2.
  return {coluna_atual == 1 ? margens.col1 : margens.col2, margens.topo};
}

void avanca_coluna(std::int16_t& coluna_atual) {
  if (coluna_atual == std::numeric_limits<std::int16_t>::max())
    throw barcodes::BarcodeError(barcodes::kErrOverflow, QStringLiteral("coluna_atual"),
                                 QStringLiteral("Overflow"));
  ++coluna_atual;
}

void fecha_etiqueta(std::int16_t& coluna_atual, platform::PrintSurface& printer) {
  // Two labels placed from column 1 leave the counter at 3.
  if (coluna_atual >= 3) {
    coluna_atual = 1;
    printer.new_page();
  }
}

}  // namespace labels::shared
