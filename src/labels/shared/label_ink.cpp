#include "labels/shared/label_ink.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>

#include "labels/shared/barcode_paste.h"
#include "platform/print_surface.h"
#include "platform/text_fit.h"
#include "platform/units.h"

namespace labels::shared {

QRectF text_ink(const platform::PrintSurface& printer, double x_mm, double y_mm,
                const QString& text) {
  const QRectF ink = printer.text_ink_rect_mm(text);
  return ink.isEmpty() ? QRectF() : ink.translated(x_mm, y_mm);
}

InkRows text_ink_rows(const platform::PrintSurface& printer, double x_mm, double y_mm,
                      const QString& text) {
  return printer.text_ink_rows_at(x_mm, y_mm, text);
}

InkRows text_ink_within(const platform::PrintSurface& printer, double x_mm, double y_mm,
                        const QString& text, double max_width_mm) {
  // The part that prints, narrowed about its start, as print_text_within
  // prints it.
  const QString shown = printer.reaching(text, max_width_mm);
  const double scale = printer.narrowing_within(x_mm, y_mm, shown, max_width_mm);
  if (!(scale > 0)) return {};
  return printer.text_ink_rows_at(x_mm, y_mm, shown, scale);
}

namespace {

// The text's ink and each neighbour's in every printer row, dot_mm high from
// the page's top edge, that both have ink in.
void for_each_shared_row(const InkRows& ink, Neighbours neighbours, double dot_mm,
                         const std::function<void(const InkRows::Span& text,
                                                  const InkRows::Span& neighbour)>& row) {
  const InkRows text = ink.in_dot_rows(dot_mm);
  if (text.rows.empty()) return;
  const long first = std::lround(text.top_mm / dot_mm);
  for (const InkRows& neighbour : neighbours) {
    // A picture's ink by the dots it may darken: a text's already is.
    const InkRows n = neighbour.in_dots(dot_mm);
    const long offset = std::lround(n.top_mm / dot_mm) - first;
    for (size_t i = 0; i < text.rows.size(); ++i) {
      const long j = static_cast<long>(i) - offset;
      if (text.rows[i].blank() || j < 0 || j >= static_cast<long>(n.rows.size())) continue;
      const InkRows::Span& o = n.rows[static_cast<size_t>(j)];
      if (!o.blank()) row(text.rows[i], o);
    }
  }
}

constexpr int kPlacedTries = 8;

// How much of its room the text whose ink lands as `ink` (condensed about x)
// may keep so that, in each printer row it shares with a neighbour whose ink
// starts right of its own, kInkClearanceMm stays between them: 1 when it
// does already. A neighbour the text starts past is the layout's to keep
// clear, not the narrowing's.
double placed_keep(double x_mm, const InkRows& ink, Neighbours neighbours, double dot_mm) {
  double keep = 1;
  for_each_shared_row(ink, neighbours, dot_mm, [&](const InkRows::Span& t, const InkRows::Span& o) {
    if (!(t.left < o.left)) return;
    const double over = t.right + kInkClearanceMm - o.left;
    if (over <= 1e-9) return;
    const double reach = t.right - x_mm;
    keep = std::min(keep, reach > over ? (reach - over) / reach : 0.0);
  });
  return keep;
}

}  // namespace

double clear_scale(double x_mm, const InkRows& ink, double most, Neighbours neighbours,
                   double dot_mm) {
  if (!(most > 0)) return 0;
  // The rows both have ink in: the text's ink from x (a, b) and the neighbour's.
  struct Shared {
    double a, b, left, right;
  };
  std::vector<Shared> shared;
  for_each_shared_row(ink, neighbours, dot_mm, [&](const InkRows::Span& t, const InkRows::Span& o) {
    shared.push_back({t.left - x_mm, t.right - x_mm, o.left, o.right});
  });
  // Condensed by s, the text's ink in a row runs from x + a s to x + b s: it
  // must end short of the neighbour's there, or start past it.
  constexpr double kSlackMm = 1e-9;
  const double g = kInkClearanceMm;
  const auto clear_at = [&](double s) {
    return std::all_of(shared.begin(), shared.end(), [&](const Shared& r) {
      return x_mm + r.b * s + g <= r.left + kSlackMm || x_mm + r.a * s >= r.right + g - kSlackMm;
    });
  };
  // The widest clear width is `most` or one at which the text's ink in some
  // row ends exactly short of the neighbour's.
  std::vector<double> widths{most};
  for (const Shared& r : shared) {
    if (!(r.b > 0)) continue;
    const double s = (r.left - g - x_mm) / r.b;
    if (s > 0 && s < most) widths.push_back(s);
  }
  std::sort(widths.begin(), widths.end(), std::greater<>());
  for (const double s : widths)
    if (clear_at(s)) return s;
  return 0;
}

InkRows print_clear_of(platform::PrintSurface& printer, double x_mm, double y_mm,
                       const QString& text, double right_mm, Neighbours neighbours,
                       double max_width_mm) {
  double limit = std::min(max_width_mm, right_mm - kInkClearanceMm - x_mm);
  const double dot_mm = printer.dot_mm();
  // Only the start that can reach the room is measured. Condensed to clear a
  // neighbour, less of the text may reach the narrower room: that start is
  // measured again, so what prints is what was found clear.
  QString shown = printer.reaching(text, limit);
  double room = 0;
  for (int tries = 0; tries < 8; ++tries) {
    // Narrowing takes the text's ink to end where its tight box ends.
    const QRectF box = printer.text_ink_rect_mm(shown);
    const double width = box.isEmpty() ? 0.0 : box.right();
    const double most = platform::narrowing_scale(width, limit);
    const double scale =
        clear_scale(x_mm, text_ink_rows(printer, x_mm, y_mm, shown), most, neighbours, dot_mm);
    room = scale < most ? scale * width : limit;
    const QString next = printer.reaching(text, room);
    if (next.size() >= shown.size()) break;
    shown = next;
    limit = room;
    room = 0;
  }
  // Its glyphs land on whole dots: where the ink as it lands still comes
  // nearer a neighbour than the clearance, the room is taken in by that much.
  InkRows ink = text_ink_within(printer, x_mm, y_mm, text, room);
  for (int tries = 0; tries < kPlacedTries && room > 0; ++tries) {
    const double keep = placed_keep(x_mm, ink, neighbours, dot_mm);
    if (keep >= 1) break;
    room = std::max(0.0, room * keep - tries * dot_mm / 4);
    ink = text_ink_within(printer, x_mm, y_mm, text, room);
  }
  printer.print_text_within(x_mm, y_mm, text, room);
  return ink;
}

void print_upward_clear_of(platform::PrintSurface& printer, int x_px, int y_px,
                           const QString& text, const QString& font_name, int height_px,
                           int escapement_tenths, double top_mm, double right_mm,
                           Neighbours neighbours) {
  const double mm_per_dot = printer.dot_mm();
  const double start_mm = y_px * mm_per_dot;
  // Turned, the run goes up the page and the cell's depth to the right: the
  // depth gives way to the label's edge first, and the columns it then
  // takes are where the neighbours above stop the run.
  const double across_px = (right_mm - kInkClearanceMm) / mm_per_dot - x_px;
  // Nothing past what can reach top_mm is measured.
  const double most_run_px = (start_mm - top_mm - kInkClearanceMm) / mm_per_dot;
  const QString shown = printer.reaching_rotated(text, font_name, height_px, most_run_px);
  const double across =
      printer.rotated_narrowing_within(shown, font_name, height_px, most_run_px, across_px).across;
  double top = top_mm;
  // Its columns as it prints, condensed across.
  const QRectF ink = across > 0 ? printer.rotated_text_ink_at(shown, font_name, height_px,
                                                             platform::RotatedScale{1, across})
                                : QRectF();
  if (!ink.isEmpty()) {
    const double left = (x_px + ink.top()) * mm_per_dot;
    const double right = (x_px + ink.bottom()) * mm_per_dot;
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
  const double run_px = (start_mm - top - kInkClearanceMm) / mm_per_dot;
  printer.print_rotated_text_within(x_px, y_px, text, font_name, height_px, escapement_tenths,
                                    run_px, across_px);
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
