#include "labels/shared/label_ink.h"

#include <algorithm>

#include "labels/shared/barcode_paste.h"
#include "platform/print_surface.h"
#include "platform/units.h"

namespace labels::shared {

QRectF text_ink(const platform::PrintSurface& printer, double x_mm, double y_mm,
                const QString& text) {
  const QRectF ink = printer.text_ink_rect_mm(text);
  return ink.isEmpty() ? QRectF() : ink.translated(x_mm, y_mm);
}

double room_before(double x_mm, const QRectF& ink, double right_mm,
                   std::initializer_list<QRectF> neighbours) {
  double right = right_mm;
  if (!ink.isEmpty()) {
    for (const QRectF& n : neighbours) {
      if (n.isEmpty() || n.left() <= x_mm) continue;
      const bool shares_rows = n.top() < ink.bottom() + kInkClearanceMm &&
                               ink.top() < n.bottom() + kInkClearanceMm;
      if (shares_rows) right = std::min(right, n.left());
    }
  }
  return right - kInkClearanceMm - x_mm;
}

QRectF print_clear_of(platform::PrintSurface& printer, double x_mm, double y_mm,
                      const QString& text, double right_mm,
                      std::initializer_list<QRectF> neighbours) {
  const QRectF ink = text_ink(printer, x_mm, y_mm, text);
  const double room = room_before(x_mm, ink, right_mm, neighbours);
  const double width = printer.text_width_mm(text);
  const double printed = printer.print_text_within(x_mm, y_mm, text, room);
  if (ink.isEmpty()) return {};
  // Narrowed about its left edge: the ink shrinks with it.
  const double scale = width > 0 ? printed / width : 1.0;
  return {x_mm + (ink.left() - x_mm) * scale, ink.top(), ink.width() * scale, ink.height()};
}

QRectF picture_ink(const QImage& picture, const QRectF& box_mm) {
  if (picture.isNull()) return {};
  QRect dark;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) dark |= QRect(x, y, 1, 1);
  if (dark.isEmpty()) return {};
  const double sx = box_mm.width() / picture.width(), sy = box_mm.height() / picture.height();
  return {box_mm.x() + dark.x() * sx, box_mm.y() + dark.y() * sy, dark.width() * sx,
          dark.height() * sy};
}

double y_on_label(const platform::PrintSurface& printer, double y_mm, const QString& text,
                  double bottom_mm) {
  const QRectF ink = printer.text_ink_rect_mm(text);
  if (ink.isEmpty()) return y_mm;
  const double over = y_mm + ink.bottom() + kInkClearanceMm - bottom_mm;
  return over > 0 ? y_mm - over : y_mm;
}

double page_bottom_mm(const platform::PrintSurface& printer) {
  return platform::twips_to_mm(printer.page_height_twips());
}

}  // namespace labels::shared
