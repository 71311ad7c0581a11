/*
 * Gives every barcode drawer the bar height check, the surface setup and a module cursor whose
 * BarX advances one column per module, whether or not it has a surface to draw on.
 */
#include "barcodes/barcode_canvas.h"

#include "barcodes/barcode_error.h"

#include <limits>

namespace barcodes::canvas {

int bar_height_px(std::int16_t zBarH, const QString& source) {
  const int px = 10 * static_cast<int>(zBarH);
  // A zBarH of 3277 gives 32770, which is above 32767 and raises kErrOverflow; -3276 gives -32760
  // and passes.
  if (px > std::numeric_limits<std::int16_t>::max() || px < std::numeric_limits<std::int16_t>::min())
    throw BarcodeError(kErrOverflow, source, QStringLiteral("Overflow"));
  return px;
}

void prepare_surface(platform::PictureSurface& surface) {
  surface.set_back_color(platform::kWhite);
  surface.set_keeps_drawing(true);
  surface.set_scale_mode(platform::ScaleMode::Pixels);
}

void ModuleCursor::draw_pattern(std::string_view pattern, int extension) {
  for (const char module : pattern) {
    ++BarX;
    if (!surface) continue;
    const int x = BarX + kModuleColumnOffset;
    surface->line(x, BarTop, x, BarTop + BarHeightPx + extension,
                  module == '1' ? platform::kBlack : platform::kWhite);
  }
}

}  // namespace barcodes::canvas
