#pragma once
// What every barcode drawer shares: preparing the surface and drawing
// patterns one pixel column per module.
#include "platform/picture_surface.h"

#include <string_view>
#include <QString>
#include <cstdint>

namespace barcodes::canvas {

// Each module is drawn at column BarX + 10 after BarX is advanced.
inline constexpr int kModuleColumnOffset = 10;

// Bar height in pixels, 10 x zBarH; the product is kept to the 16-bit range
// the drawers have always used, and outside it raises the overflow error.
int bar_height_px(std::int16_t zBarH, const QString& source);

// White background (erasing the surface), drawing kept, coordinates in pixels.
void prepare_surface(platform::PictureSurface& surface);

// The module cursor of one drawing.
struct ModuleCursor {
  platform::PictureSurface* surface = nullptr;  // null: encode without drawing
  int BarX = 0;
  int BarTop = 0;
  int BarHeightPx = 0;

  // One one-pixel column per module, black for '1' and white for '0', from
  // BarTop down BarHeightPx + extension pixels.
  void draw_pattern(std::string_view pattern, int extension = 0);
};

}  // namespace barcodes::canvas
