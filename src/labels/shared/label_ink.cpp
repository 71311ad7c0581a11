#include "labels/shared/label_ink.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "labels/shared/barcode_paste.h"
#include "platform/print_surface.h"
#include "platform/units.h"

namespace labels::shared {

QRectF text_ink(const platform::PrintSurface& printer, double x_mm, double y_mm,
                const QString& text) {
  const QRectF ink = printer.text_ink_rect_mm(text);
  return ink.isEmpty() ? QRectF() : ink.translated(x_mm, y_mm);
}

InkRows text_ink_rows(const platform::PrintSurface& printer, double x_mm, double y_mm,
                      const QString& text) {
  return printer.text_ink_rows_mm(text).translated(x_mm, y_mm);
}

InkRows text_ink_within(const platform::PrintSurface& printer, double x_mm, double y_mm,
                        const QString& text, double max_width_mm) {
  // The part that prints, narrowed about its start, as print_text_within
  // prints it.
  const QString shown = printer.reaching(text, max_width_mm);
  const double scale = printer.narrowing_within(shown, max_width_mm);
  if (!(scale > 0)) return {};
  return text_ink_rows(printer, x_mm, y_mm, shown).narrowed(x_mm, scale);
}

double room_before(double x_mm, const QRectF& ink, double right_mm, Neighbours neighbours) {
  double right = right_mm;
  if (!ink.isEmpty()) {
    for (const InkRows& n : neighbours) {
      // Only the neighbour's ink in the text's own rows counts.
      const QRectF beside =
          n.in_rows(ink.top() - kInkClearanceMm, ink.bottom() + kInkClearanceMm);
      if (beside.isEmpty() || beside.left() <= x_mm) continue;
      right = std::min(right, beside.left());
    }
  }
  return right - kInkClearanceMm - x_mm;
}

InkRows print_clear_of(platform::PrintSurface& printer, double x_mm, double y_mm,
                       const QString& text, double right_mm, Neighbours neighbours) {
  // Nothing past what can reach right_mm is measured.
  const QString shown = printer.reaching(text, right_mm - x_mm);
  const double room = room_before(x_mm, text_ink(printer, x_mm, y_mm, shown), right_mm, neighbours);
  const InkRows ink = text_ink_within(printer, x_mm, y_mm, shown, room);
  printer.print_text_within(x_mm, y_mm, text, room);
  return ink;
}

void print_upward_clear_of(platform::PrintSurface& printer, int x_px, int y_px,
                           const QString& text, const QString& font_name, int height_px,
                           int escapement_tenths, double top_mm, Neighbours neighbours) {
  const double mm_per_dot = platform::twips_to_mm(printer.twips_per_pixel_y());
  const double start_mm = y_px * mm_per_dot;
  double top = top_mm;
  // Nothing past what can reach top_mm is measured.
  const QString shown = printer.reaching_rotated(
      text, font_name, height_px, (start_mm - top_mm - kInkClearanceMm) / mm_per_dot);
  // Turned, the run goes up the page and the cell's depth to the right.
  const QRectF ink = printer.rotated_text_ink_px(shown, font_name, height_px);
  if (!ink.isEmpty()) {
    const double left = (x_px + ink.top()) * mm_per_dot, right = (x_px + ink.bottom()) * mm_per_dot;
    for (const InkRows& n : neighbours) {
      if (n.empty() || n.box().bottom() >= start_mm) continue;
      // Only the neighbour's ink in the text's own columns stops the run.
      for (size_t r = 0; r < n.rows.size(); ++r) {
        const InkRows::Span& s = n.rows[r];
        if (s.blank() || s.left >= right + kInkClearanceMm || left >= s.right + kInkClearanceMm)
          continue;
        top = std::max(top, n.top_mm + n.row_mm * static_cast<double>(r + 1));
      }
    }
  }
  const double room_px = (start_mm - top - kInkClearanceMm) / mm_per_dot;
  printer.print_rotated_text_within(x_px, y_px, text, font_name, height_px, escapement_tenths,
                                    room_px);
}

InkRows picture_ink_rows(const QImage& picture, const QRectF& box_mm, const QRectF& source_px) {
  if (picture.isNull() || box_mm.isEmpty()) return {};
  const QRect source = source_px.isNull() ? picture.rect() : source_px.toAlignedRect();
  if (source.isEmpty()) return {};
  // Every label of a run pastes the same logos: their dark pixels are found
  // once, in pixels, and placed in each label's box. A picture drawn again
  // has a new key.
  struct Found {
    qint64 key;
    QRect source;
    InkRows in_pixels;
  };
  static std::mutex guard;
  static std::deque<Found> found;
  constexpr size_t kPicturesKept = 16;
  InkRows in_pixels;
  {
    const std::lock_guard lock(guard);
    const auto hit = std::find_if(found.begin(), found.end(), [&](const Found& f) {
      return f.key == picture.cacheKey() && f.source == source;
    });
    if (hit != found.end()) in_pixels = hit->in_pixels;
  }
  if (in_pixels.rows.empty()) {
    in_pixels = InkRows::of_pixels(picture, source, QRectF(source), 128);
    const std::lock_guard lock(guard);
    found.push_front({picture.cacheKey(), source, in_pixels});
    if (found.size() > kPicturesKept) found.pop_back();
  }
  // From the source's pixels to the box's millimetres.
  const double sx = box_mm.width() / source.width(), sy = box_mm.height() / source.height();
  InkRows r = in_pixels;
  r.top_mm = box_mm.top() + (in_pixels.top_mm - source.top()) * sy;
  r.row_mm = in_pixels.row_mm * sy;
  for (InkRows::Span& span : r.rows)
    if (!span.blank())
      span = {box_mm.left() + (span.left - source.left()) * sx,
              box_mm.left() + (span.right - source.left()) * sx};
  return r;
}

QRectF picture_ink(const QImage& picture, const QRectF& box_mm) {
  return picture_ink_rows(picture, box_mm).box();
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
