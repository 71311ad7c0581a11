/*
 * Sizes barcode pictures so each picture pixel covers a whole number of printer dots, then paints
 * them. The width rule rounds to the nearest whole count within kMaxSnapMm. The height rule reuses
 * it and otherwise falls back to the largest whole count that fits. whole_dots_along_height checks
 * that result, and the two paste functions apply the rules to a surface.
 */
#include "print_run/barcode_paste.h"

#include <cmath>

#include "platform/print_surface.h"

namespace print_run {

double snapped_barcode_width_mm(int picture_width_px, double width_mm, int dpi) {
  if (dpi <= 0 || picture_width_px <= 0 || !(width_mm > 0)) return width_mm;
  // For example, a 100 px picture 25 mm wide at 203 dpi gives 1.998 dots a pixel. That rounds to
  // 2, so the width is 25.025 mm, kept when the 0.025 mm change is under kMaxSnapMm.
  const double dots_per_px = width_mm * dpi / platform::kMmPerInch / picture_width_px;
  // Never fewer than one dot a pixel.
  const double whole = std::max(1.0, std::round(dots_per_px));
  const double snapped = whole * picture_width_px * platform::kMmPerInch / dpi;
  return std::abs(snapped - width_mm) < kMaxSnapMm ? snapped : width_mm;
}

double snapped_barcode_height_mm(int picture_height_px, double height_mm, int dpi) {
  if (dpi <= 0 || picture_height_px <= 0 || !(height_mm > 0)) return height_mm;
  const double mm_per_whole = picture_height_px * platform::kMmPerInch / dpi;  // one dot per pixel
  const double nearest = snapped_barcode_width_mm(picture_height_px, height_mm, dpi);
  const double dots_per_px = nearest / mm_per_whole;
  // The nearest width is kept when it already gives a whole count. Otherwise the count is floored,
  // so the height never grows past height_mm. Below one whole count, the height is left as given.
  if (std::abs(dots_per_px - std::round(dots_per_px)) < 1e-9) return nearest;
  const double whole = std::floor(height_mm / mm_per_whole);
  return whole >= 1 ? whole * mm_per_whole : height_mm;
}

bool whole_dots_along_height(int picture_height_px, double height_mm, int dpi) {
  // With no resolution there are no dots to snap to, so this passes. A picture without height
  // fails.
  if (dpi <= 0) return true;
  if (picture_height_px <= 0) return false;
  const double h = snapped_barcode_height_mm(picture_height_px, height_mm, dpi);
  const double dots_per_px = h * dpi / platform::kMmPerInch / picture_height_px;
  return std::round(dots_per_px) >= 1 && std::abs(dots_per_px - std::round(dots_per_px)) < 1e-9;
}

void paste_barcode(platform::PrintSurface& printer, const QImage& picture, double x_mm,
                   double y_mm, double width_mm, double height_mm) {
  const double w = snapped_barcode_width_mm(picture.width(), width_mm, printer.resolution_dpi());
  printer.paint_picture(picture, x_mm, y_mm, w, height_mm);
}

void paste_barcode_vertical(platform::PrintSurface& printer, const QImage& picture, double x_mm,
                            double y_mm, double width_mm, double height_mm) {
  const double h = snapped_barcode_height_mm(picture.height(), height_mm, printer.resolution_dpi());
  // The top moves down by the height removed, so the barcode keeps the bottom edge of its box.
  printer.paint_picture(picture, x_mm, y_mm + height_mm - h, width_mm, h);
}

}  // namespace print_run
