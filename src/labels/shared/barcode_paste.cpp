/*
 * Sizes a barcode box so that each picture pixel covers a whole number of printer dots, then
 * pastes the picture or only places it, and records where its bars may print. paste_barcode snaps
 * the width, works out the bars' area and paints at once. place_barcode_vertical snaps the height
 * and keeps the bottom edge, but paints nothing, so other ink can be fitted first; paint_barcode
 * is then called with its result. quiet_left_mm and keep_clear_mm work from the stored bars and
 * module size.
 */
#include "labels/shared/barcode_paste.h"

#include <cmath>

#include "labels/shared/label_ink.h"
#include "platform/print_surface.h"

namespace labels::shared {

double snapped_barcode_width_mm(int picture_width_px, double width_mm, int dpi) {
  if (dpi <= 0 || picture_width_px <= 0 || !(width_mm > 0)) return width_mm;
  // Example: 30 mm at 300 dpi for 118 px gives about 3.003 dots per pixel, so 3, and 3 × 118 ×
  // 25.4 / 300 ≈ 29.97 mm, within kMaxSnapMm.
  const double dots_per_px = width_mm * dpi / platform::kMmPerInch / picture_width_px;
  // At least one dot per pixel, so a very narrow box never snaps to zero width.
  const double whole = std::max(1.0, std::round(dots_per_px));
  const double snapped = whole * picture_width_px * platform::kMmPerInch / dpi;
  return std::abs(snapped - width_mm) < kMaxSnapMm ? snapped : width_mm;
}

double snapped_barcode_height_mm(int picture_height_px, double height_mm, int dpi) {
  if (dpi <= 0 || picture_height_px <= 0 || !(height_mm > 0)) return height_mm;
  const double mm_per_whole = picture_height_px * platform::kMmPerInch / dpi;  // one dot per pixel
  // First tries the nearest whole fit within kMaxSnapMm, which may be above height_mm.
  const double nearest = snapped_barcode_width_mm(picture_height_px, height_mm, dpi);
  const double dots_per_px = nearest / mm_per_whole;
  if (std::abs(dots_per_px - std::round(dots_per_px)) < 1e-9) return nearest;
  // Example: 95 px at 300 dpi is about 8.04 mm per whole dot; 10 mm gives floor(1.24) = 1, so
  // about 8.04 mm is used.
  const double whole = std::floor(height_mm / mm_per_whole);
  return whole >= 1 ? whole * mm_per_whole : height_mm;
}

bool whole_dots_along_height(int picture_height_px, double height_mm, int dpi) {
  if (dpi <= 0) return true;
  if (picture_height_px <= 0) return false;
  const double h = snapped_barcode_height_mm(picture_height_px, height_mm, dpi);
  const double dots_per_px = h * dpi / platform::kMmPerInch / picture_height_px;
  return std::round(dots_per_px) >= 1 && std::abs(dots_per_px - std::round(dots_per_px)) < 1e-9;
}

double dot_aligned_mm(double mm, int dpi) {
  if (dpi <= 0) return mm;
  return std::round(mm * dpi / platform::kMmPerInch) * platform::kMmPerInch / dpi;
}

double PastedBarcode::quiet_left_mm(int modules) const {
  return bars_mm.isEmpty() ? box_mm.left() : bars_mm.left() - modules * module_mm;
}

QRectF PastedBarcode::keep_clear_mm(int modules) const {
  if (bars_mm.isEmpty()) return box_mm;
  const double quiet = modules * module_mm;
  // A standing symbol's quiet zones lie above and below its bars, not left and right.
  const QRectF zone = standing ? bars_mm.adjusted(0, -quiet, 0, quiet)
                               : bars_mm.adjusted(-quiet, 0, quiet, 0);
  return box_mm.united(zone);
}

void paint_barcode(platform::PrintSurface& printer, const QImage& picture,
                   const PastedBarcode& placed) {
  const QRectF& box = placed.box_mm;
  printer.paint_picture(picture, box.x(), box.y(), box.width(), box.height());
}

namespace {

// Where the bars may print: a rasteriser may put them a dot from their place,
// so the quiet zones are kept from there.
QRectF bars_as_pasted(const platform::PrintSurface& printer, const QImage& picture,
                      const QRectF& box) {
  return picture_ink_rows(picture, box).as_pasted(printer.dot_mm()).box();
}

}  // namespace

PastedBarcode paste_barcode(platform::PrintSurface& printer, const QImage& picture, double x_mm,
                            double y_mm, double width_mm, double height_mm) {
  const double w = snapped_barcode_width_mm(picture.width(), width_mm, printer.resolution_dpi());
  const QRectF box(x_mm, y_mm, w, height_mm);
  const PastedBarcode pasted{box, bars_as_pasted(printer, picture, box),
                             picture.width() > 0 ? w / picture.width() : 0};
  paint_barcode(printer, picture, pasted);
  return pasted;
}

PastedBarcode place_barcode_vertical(const platform::PrintSurface& printer, const QImage& picture,
                                     double x_mm, double y_mm, double width_mm, double height_mm) {
  const double h = snapped_barcode_height_mm(picture.height(), height_mm, printer.resolution_dpi());
  // The top moves down by what the snap took off, so the bottom edge stays at y_mm + height_mm.
  const QRectF box(x_mm, y_mm + height_mm - h, width_mm, h);
  return {box, bars_as_pasted(printer, picture, box),
          picture.height() > 0 ? h / picture.height() : 0, true};
}

}  // namespace labels::shared
