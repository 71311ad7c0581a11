#pragma once
// The page that opens a run while the company panel is shown: the order
// number in both columns, so the operator can tell one order's labels from
// the next on the roll.
#include <QString>

#include "labels/shared/print_state.h"

namespace platform {
class PrintSurface;
}

namespace print_run {

// M_TIPO "FC" (40 x 45 mm stock) or "OCULTA" (40 x 20 mm), in any case; any
// other value prints nothing. txtarquivo is the order number. Ends with a new
// page; leaves the printer font as set here and the column counter alone.
void Imprime_CabecAlho(const QString& M_TIPO, platform::PrintSurface& printer,
                       const labels::shared::PrintState& estado, const QString& txtarquivo);

}  // namespace print_run
