#include "print_run/barcode_paste.h"

#include <cmath>

#include "platform/print_surface.h"

namespace print_run {

double snapped_barcode_width_mm(int picture_width_px, double width_mm, int dpi) {
  if (dpi <= 0 || picture_width_px <= 0 || !(width_mm > 0)) return width_mm;
  const double dots_per_px = width_mm * dpi / platform::kMmPerInch / picture_width_px;
  const double whole = std::max(1.0, std::round(dots_per_px));
  const double snapped = whole * picture_width_px * platform::kMmPerInch / dpi;
  return std::abs(snapped - width_mm) < kMaxSnapMm ? snapped : width_mm;
}

void paste_barcode(platform::PrintSurface& printer, const QImage& picture, double x_mm,
                   double y_mm, double width_mm, double height_mm) {
  const double w = snapped_barcode_width_mm(picture.width(), width_mm, printer.resolution_dpi());
  printer.paint_picture(picture, x_mm, y_mm, w, height_mm);
}

}  // namespace print_run
