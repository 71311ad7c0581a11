#pragma once
// Pasting a barcode picture so that its modules print as whole printer dots:
// a module stretched to 2.64 dots prints as 2 or 3 and readers reject the bars.
#include <QImage>
#include <QRectF>

namespace platform {
class PrintSurface;
}

namespace labels::shared {

// Largest width change the snap may make; beyond it the box keeps its width.
inline constexpr double kMaxSnapMm = 1.0;

// The box width closest to width_mm at which each picture pixel covers a whole
// number of device dots; width_mm itself when the resolution is unknown
// (dpi <= 0) or no such width lies within kMaxSnapMm.
double snapped_barcode_width_mm(int picture_width_px, double width_mm, int dpi);

// The same along a picture that stands on end (its modules run down the
// rows). When no whole fit lies within kMaxSnapMm, the largest whole number
// of dots per pixel that fits in height_mm, the rest of the box left white:
// a shorter symbol with even bars reads, a stretched one with bars of mixed
// dots does not. height_mm itself when the resolution is unknown or not even
// one dot per pixel fits.
double snapped_barcode_height_mm(int picture_height_px, double height_mm, int dpi);

// True when a standing picture pasted along height_mm by the rule above gets
// whole dots per pixel at dpi (always when the resolution is unknown).
bool whole_dots_along_height(int picture_height_px, double height_mm, int dpi);

// mm moved to the nearest whole device dot; mm itself when the resolution is
// unknown. Whole-dot modules that start between two dots can still print one
// bar a dot wider once the page is rasterised (300 dpi through poppler).
double dot_aligned_mm(double mm, int dpi);

// Where a pasted symbol landed on the page, so that a layout can keep its
// texts out of the bars and the quiet zones beside them.
struct PastedBarcode {
  QRectF box_mm;      // the picture's box as painted
  QRectF bars_mm;     // where its dark pixels may print (InkRows::as_pasted); empty when it has none
  double module_mm = 0;  // one picture pixel along the symbol
  bool standing = false;  // runs up the page rather than across it
  // Left edge of the quiet zone of `modules` modules before the first bar of
  // a symbol that runs across the page; the box's left edge without bars.
  double quiet_left_mm(int modules) const;
  // The box the picture's ground covers and the bars with `modules` modules
  // of quiet zone on either end: where no other ink may lie.
  QRectF keep_clear_mm(int modules) const;
};

// Gap kept between a text's ink and a symbol's quiet zone: a glyph edge that
// falls between two printer dots may take the next one.
inline constexpr double kInkClearanceMm = 0.2;

// Quiet zones, in modules, before and after the bars.
inline constexpr int kEan13QuietLeft = 11, kEan13QuietRight = 7;
inline constexpr int kCode128Quiet = 10;

// The whole picture into the box at (x, y), its width snapped for the
// surface's resolution and its left edge kept.
PastedBarcode paste_barcode(platform::PrintSurface& printer, const QImage& picture, double x_mm,
                            double y_mm, double width_mm, double height_mm);

// Where the whole picture goes into the box, its height snapped for the
// surface's resolution and its bottom edge kept (a turned symbol starts at
// the bottom), nothing painted yet: what is pasted before it (a logo) can
// keep clear of it. paint_barcode then paints it there.
PastedBarcode place_barcode_vertical(const platform::PrintSurface& printer, const QImage& picture,
                                     double x_mm, double y_mm, double width_mm, double height_mm);
void paint_barcode(platform::PrintSurface& printer, const QImage& picture,
                   const PastedBarcode& placed);

}  // namespace labels::shared
