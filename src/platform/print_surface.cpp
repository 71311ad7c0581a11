#include "platform/print_surface.h"

#include <algorithm>

#include "platform/text_fit.h"

namespace platform {

namespace {

// A condensed text, or a turned one, is measured as it lands this many times
// at most; each try takes off what its last glyph still reached past.
constexpr int kFitTries = 8;
constexpr double kFitSlackMm = 1e-9;

// The next try's condensing of a text that, condensed by scale, reaches
// `reach` from its start into a room `room` long: aimed a quarter dot further
// in at each try, so that a last glyph that keeps landing on the next dot out
// is brought in too. 0 when nothing is left to aim at.
double next_fit(double scale, double reach, double room, int tries, double dot) {
  const double aim = room - tries * dot / 4;
  return reach > 0 && aim > 0 ? scale * aim / reach : 0.0;
}

}  // namespace

void PrintSurface::set_page_size_twips(int width_twips, int height_twips) {
  page_w_twips_ = width_twips;
  page_h_twips_ = height_twips;
}

void PrintSurface::ensure_page() {
  if (!open_) {
    open_ = true;
    pages_ = 1;
    break_pending_ = false;
    do_begin_document();
    do_begin_page(page_w_twips_, page_h_twips_, true);
    return;
  }
  if (break_pending_) {
    break_pending_ = false;
    ++pages_;
    do_begin_page(page_w_twips_, page_h_twips_, false);
  }
}

void PrintSurface::print_text(const QString& text) {
  print_text_at(x_mm_, y_mm_, text);
  x_mm_ = 0;
  y_mm_ += text_height_mm();
}

void PrintSurface::print_text_at(double x_mm, double y_mm, const QString& text) {
  ensure_page();
  do_text(x_mm, y_mm, text, 1.0);
  x_mm_ = x_mm + text_width_mm(text);
  y_mm_ = y_mm;
}

double PrintSurface::print_text_within(double x_mm, double y_mm, const QString& text,
                                       double max_width_mm) {
  const QString shown = reaching(text, max_width_mm);
  const double width = text_width_mm(shown);
  const double scale = shown_narrowing(x_mm, y_mm, text, shown, max_width_mm);
  ensure_page();
  if (scale > 0) do_text(x_mm, y_mm, shown, scale);
  x_mm_ = x_mm + width * scale;
  y_mm_ = y_mm;
  return width * scale;
}

double PrintSurface::narrowing_within(double x_mm, double y_mm, const QString& text,
                                      double max_width_mm) const {
  return shown_narrowing(x_mm, y_mm, text, reaching(text, max_width_mm), max_width_mm);
}

double PrintSurface::shown_narrowing(double x_mm, double y_mm, const QString& text,
                                     const QString& shown, double max_width_mm) const {
  // A text none of which can reach its room prints nothing.
  if (shown.isEmpty() && !text.isEmpty()) return 0;
  // By its ink: a trailing blank or a glyph's side bearing takes no room.
  const QRectF ink = text_ink_rect_mm(shown);
  double scale = narrowing_scale(ink.isEmpty() ? 0.0 : ink.right(), max_width_mm);
  // Condensed, it ends where its room ends: by the dots its glyphs darken
  // where they land, which may reach a little past its outline. A text that
  // fits as it stands keeps its width.
  const double end = x_mm + max_width_mm;
  for (int tries = 0; scale > 0 && scale < 1; ++tries) {
    const QRectF placed = text_ink_rows_at(x_mm, y_mm, shown, scale).box();
    if (placed.isEmpty() || placed.right() <= end + kFitSlackMm) break;
    if (tries == kFitTries) return 0;
    scale = next_fit(scale, placed.right() - x_mm, max_width_mm, tries, dot_mm());
  }
  return scale;
}

double PrintSurface::dot_mm() const { return twips_to_mm(twips_per_pixel_y()); }

QString PrintSurface::reaching(const QString& text, double room_mm) const {
  return text.left(reaching_length(text, room_mm, dot_mm(),
                                   [this](const QString& t) { return text_width_mm(t); }));
}

QString PrintSurface::reaching_rotated(const QString& text, const QString& font_name,
                                       int height_px, double run_px) const {
  return text.left(reaching_length(text, run_px, 1.0, [&](const QString& t) {
    return rotated_text_ink_px(t, font_name, height_px).right();
  }));
}

QRectF PrintSurface::text_ink_rect_mm(const QString& text) const {
  if (text.trimmed().isEmpty()) return {};
  return {0, 0, std::max(text_width_mm(text), text_ink_width_mm(text)), text_height_mm()};
}

InkRows PrintSurface::text_ink_rows_at(double x_mm, double y_mm, const QString& text,
                                       double x_scale) const {
  return InkRows::solid(text_ink_rect_mm(text)).translated(x_mm, y_mm).narrowed(x_mm, x_scale);
}

void PrintSurface::print_rotated_text_px(int x_px, int y_px, const QString& text,
                                         const QString& font_name, int height_px,
                                         int escapement_tenths) {
  ensure_page();
  do_rotated_text(x_px, y_px, text, font_name, height_px, escapement_tenths, RotatedScale{});
}

RotatedScale PrintSurface::print_rotated_text_within(int x_px, int y_px, const QString& text,
                                                     const QString& font_name, int height_px,
                                                     int escapement_tenths, double max_run_px,
                                                     double max_across_px) {
  // Measured on the page's own device: a printer job settles its resolution as it starts.
  ensure_page();
  const QString shown = reaching_rotated(text, font_name, height_px, max_run_px);
  const RotatedScale scale =
      shown_rotated_narrowing(text, shown, font_name, height_px, max_run_px, max_across_px);
  if (scale.drawn())
    do_rotated_text(x_px, y_px, shown, font_name, height_px, escapement_tenths, scale);
  return scale;
}

RotatedScale PrintSurface::rotated_narrowing_within(const QString& text, const QString& font_name,
                                                    int height_px, double max_run_px,
                                                    double max_across_px) const {
  return shown_rotated_narrowing(text, reaching_rotated(text, font_name, height_px, max_run_px),
                                 font_name, height_px, max_run_px, max_across_px);
}

RotatedScale PrintSurface::shown_rotated_narrowing(const QString& text, const QString& shown,
                                                   const QString& font_name, int height_px,
                                                   double max_run_px, double max_across_px) const {
  // A text none of which can reach its run prints nothing.
  if (shown.isEmpty() && !text.isEmpty()) return {0, 0};
  // About the reference point, the top-left of the first cell: the ink's far
  // ends come in, along the run and across it.
  const QRectF ink = rotated_text_ink_px(shown, font_name, height_px);
  if (ink.isEmpty()) return {};
  RotatedScale scale{narrowing_scale(ink.right(), max_run_px),
                     narrowing_scale(ink.bottom(), max_across_px)};
  // Condensed, it ends where its room ends by the dots its glyphs darken
  // where they land, as text across the page does.
  for (int tries = 0; scale.drawn() && (scale.run < 1 || scale.across < 1); ++tries) {
    const QRectF placed = rotated_text_ink_at(shown, font_name, height_px, scale);
    const double run_over = scale.run < 1 ? placed.right() - max_run_px : 0;
    const double across_over = scale.across < 1 ? placed.bottom() - max_across_px : 0;
    if (placed.isEmpty() || (run_over <= kFitSlackMm && across_over <= kFitSlackMm)) break;
    if (tries == kFitTries) return {0, 0};
    // In dots, from the reference point.
    if (run_over > kFitSlackMm) scale.run = next_fit(scale.run, placed.right(), max_run_px, tries, 1);
    if (across_over > kFitSlackMm)
      scale.across = next_fit(scale.across, placed.bottom(), max_across_px, tries, 1);
  }
  return scale;
}

QRectF PrintSurface::rotated_text_ink_at(const QString& text, const QString& font_name,
                                         int height_px, RotatedScale scale) const {
  const QRectF ink = rotated_text_ink_px(text, font_name, height_px);
  if (ink.isEmpty()) return {};
  return {ink.left() * scale.run, ink.top() * scale.across, ink.width() * scale.run,
          ink.height() * scale.across};
}

double PrintSurface::twips_per_pixel_y() const {
  const int dpi = resolution_dpi();
  return dpi > 0 ? kTwipsPerInch / dpi : kTwipsPerPixel;
}

void PrintSurface::paint_picture(const QImage& picture, double x_mm, double y_mm, double w_mm,
                                 double h_mm, const QRectF& source_px) {
  ensure_page();
  const QRectF source = source_px.isNull() ? QRectF(picture.rect()) : source_px;
  do_picture(picture, QRectF(x_mm, y_mm, w_mm, h_mm), source);
}

void PrintSurface::draw_line(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
  ensure_page();
  do_line(x1_mm, y1_mm, x2_mm, y2_mm);
  x_mm_ = x2_mm;
  y_mm_ = y2_mm;
}

void PrintSurface::draw_box(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
  ensure_page();
  do_line(x1_mm, y1_mm, x2_mm, y1_mm);
  do_line(x2_mm, y1_mm, x2_mm, y2_mm);
  do_line(x2_mm, y2_mm, x1_mm, y2_mm);
  do_line(x1_mm, y2_mm, x1_mm, y1_mm);
  x_mm_ = x2_mm;
  y_mm_ = y2_mm;
}

void PrintSurface::fill_box(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
  ensure_page();
  do_fill(QRectF(QPointF(x1_mm, y1_mm), QPointF(x2_mm, y2_mm)).normalized());
  x_mm_ = x2_mm;
  y_mm_ = y2_mm;
}

void PrintSurface::new_page() {
  // A break before anything is drawn starts no page either.
  if (open_) break_pending_ = true;
  x_mm_ = 0;
  y_mm_ = 0;
}

DocumentEnd PrintSurface::end_document() {
  if (!open_) return DocumentEnd::Sent;
  open_ = false;
  break_pending_ = false;
  if (!do_end_document()) return DocumentEnd::NotSent;
  return queue_paused() ? DocumentEnd::WaitsInQueue : DocumentEnd::Sent;
}

void PrintSurface::kill_doc() {
  if (!open_) return;
  open_ = false;
  break_pending_ = false;
  do_abort_document();
}

}  // namespace platform
