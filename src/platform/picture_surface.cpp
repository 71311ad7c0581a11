/*
 * Backs the twips-sized surface with a 32-bit image at 96 dpi and draws on it pixel by pixel. Each
 * size setter clamps the twips, and resize_image then rebuilds the image when the rounded pixel
 * size changes. Line and text positions go through to_px and coord_to_int to reach whole pixels.
 * Drawing is skipped while keeps_drawing_ is off or the image is null, though text still moves the
 * text position. set_image works the other way round, resetting the twips from the pasted image's
 * pixel size.
 */
#include "platform/picture_surface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/text_fit.h"

namespace platform {

namespace {

// 96 dpi in the unit QImage keeps, so a picture's natural size is known to
// whoever pastes it.
constexpr int kDotsPerMeter = 3780;

// Far beyond any surface; keeps the conversions to int defined.
constexpr double kCoordLimit = 1.0e7;

// Rounds to the nearest pixel and saturates at INT_MAX; with 15 twips a pixel, 100 twips gives
// 6.67, so 7 pixels.
int twips_to_px(double twips) {
  if (!(twips > 0)) return 0;  // negative and NaN alike
  const double px = std::round(twips / kTwipsPerPixel);
  return px >= INT_MAX ? INT_MAX : static_cast<int>(px);
}

// NaN becomes 0 and the clamp to ±1e7 keeps lround's result inside int, so far-off coordinates
// only land off the image.
int coord_to_int(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -kCoordLimit, kCoordLimit)));
}

// A null image stands for an empty surface, and every drawing call tests for it.
QImage blank_image(int w, int h, QRgb color) {
  if (w <= 0 || h <= 0) return QImage();
  QImage image(w, h, QImage::Format_RGB32);
  if (image.isNull()) return image;  // too large to allocate
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(color);
  return image;
}

}  // namespace

PictureSurface::PictureSurface(double width_twips, double height_twips) {
  set_font(QStringLiteral("MS Sans Serif"), 8, false);
  set_size_twips(width_twips, height_twips);
}

void PictureSurface::set_width_twips(double width_twips) { set_size_twips(width_twips, height_twips_); }

void PictureSurface::set_height_twips(double height_twips) { set_size_twips(width_twips_, height_twips); }

void PictureSurface::set_size_twips(double width_twips, double height_twips) {
  // The `> 0` test turns NaN into 0 as well as negatives, because every comparison with NaN is
  // false.
  width_twips_ = width_twips > 0 ? width_twips : 0;
  height_twips_ = height_twips > 0 ? height_twips : 0;
  resize_image();
}

int PictureSurface::width_px() const { return twips_to_px(width_twips_); }

int PictureSurface::height_px() const { return twips_to_px(height_twips_); }

void PictureSurface::resize_image() {
  const int w = width_px();
  const int h = height_px();
  // An unchanged pixel size leaves the image alone, so a picture from set_image keeps its own
  // format until drawing converts it.
  if (w == image_.width() && h == image_.height()) return;
  QImage resized = blank_image(w, h, back_color_);
  if (!resized.isNull() && !image_.isNull()) {
    QPainter p(&resized);
    // Source mode copies the old pixels as they are at the top-left. The part past the new size is
    // cut, and any new area keeps the background fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_.convertToFormat(QImage::Format_RGB32));
  }
  image_ = resized;
}

double PictureSurface::to_px(double v) const {
  return scale_mode_ == ScaleMode::Twips ? v / kTwipsPerPixel : v;
}

double PictureSurface::from_px(double v) const {
  return scale_mode_ == ScaleMode::Twips ? v * kTwipsPerPixel : v;
}

void PictureSurface::set_back_color(QRgb color) {
  // The alpha byte is forced to opaque, so a colour given with zero alpha still fills the RGB32
  // image solidly.
  back_color_ = color | 0xFF000000;
  cls();
}

void PictureSurface::cls() {
  ensure_drawable();
  if (!image_.isNull()) image_.fill(back_color_);
  current_x_ = 0;
  current_y_ = 0;
}

// Drawing works on 32-bit pixels; a picture written in another format is
// brought to it first.
void PictureSurface::ensure_drawable() {
  if (!image_.isNull() && image_.format() != QImage::Format_RGB32)
    image_ = image_.convertToFormat(QImage::Format_RGB32);
}

void PictureSurface::plot(int x, int y, QRgb color) {
  // Clips pixel by pixel, so a line that runs off the surface is still drawn where it crosses it.
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
}

void PictureSurface::line(double x1, double y1, double x2, double y2, QRgb color) {
  if (!keeps_drawing_ || image_.isNull()) return;
  ensure_drawable();
  color |= 0xFF000000;
  int x = coord_to_int(to_px(x1));
  int y = coord_to_int(to_px(y1));
  const int xe = coord_to_int(to_px(x2));
  const int ye = coord_to_int(to_px(y2));
  // Bresenham, stopping before the end point.
  const int dx = std::abs(xe - x), sx = x < xe ? 1 : -1;
  const int dy = -std::abs(ye - y), sy = y < ye ? 1 : -1;
  // Coordinates differ by up to 2e7, so the error term and its doubling are kept in 64 bits.
  long long err = static_cast<long long>(dx) + dy;
  // Equal start and end points draw nothing; otherwise every point up to, but not including, the
  // end is plotted.
  while (x != xe || y != ye) {
    plot(x, y, color);
    const long long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void PictureSurface::set_font(const QString& name, double size_pt, bool bold) {
  font_name_ = name;
  font_size_pt_ = size_pt;
  QFont f(name);
  // Windows sizes a font in whole pixels of the screen it draws on.
  const double px = size_pt * kTwipsPerPoint / kTwipsPerPixel;
  f.setPixelSize(std::max(1, coord_to_int(px)));
  f.setBold(bold);
  f.setStyleStrategy(QFont::NoAntialias);
  font_ = f;
}

void PictureSurface::set_current_xy(double x, double y) {
  current_x_ = x;
  current_y_ = y;
}

void PictureSurface::print_text(const QString& text) { draw_text(text, 1.0); }

void PictureSurface::print_text_within(const QString& text, double max_width) {
  const QFontMetricsF fm(font_);
  const double room_px = to_px(max_width);
  // Only what can reach the room, a pixel being this surface's dot.
  const QString shown = text.left(reaching_length(
      text, room_px, 1.0, [&fm](const QString& t) { return fm.horizontalAdvance(t); }));
  // The ink, not only the advance: a bold face at a large size can reach past it.
  const double ink_px = std::max(fm.horizontalAdvance(shown), fm.tightBoundingRect(shown).right());
  // The ink is rounded up to whole pixels before the x scale is worked out, so condensed text does
  // not end a fraction of a pixel past the room.
  draw_text(shown, narrowing_scale(std::ceil(ink_px), room_px));
}

void PictureSurface::draw_text(const QString& text, double x_scale) {
  if (keeps_drawing_ && !image_.isNull() && x_scale > 0) {
    ensure_drawable();
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font_);
    p.setPen(QColor(kBlack));
    const QFontMetricsF fm(font_, &image_);
    // drawText takes a baseline point, so the cell's top is moved down by the ascent after the
    // position is rounded to a whole pixel.
    p.translate(coord_to_int(to_px(current_x_)), coord_to_int(to_px(current_y_)) + fm.ascent());
    p.scale(x_scale, 1.0);
    p.drawText(QPointF(0, 0), text);
  }
  // The position advances even when nothing was drawn, so line layout stays the same while drawing
  // is discarded.
  current_x_ = 0;
  current_y_ += text_height(text);
}

double PictureSurface::text_width(const QString& text) const {
  const QFontMetricsF fm(font_);
  return from_px(std::ceil(fm.horizontalAdvance(text)));
}

double PictureSurface::text_height(const QString& /*text*/) const {
  const QFontMetricsF fm(font_);
  return from_px(std::ceil(fm.height()));
}

void PictureSurface::set_image(const QImage& image) {
  image_ = image;
  if (!image_.isNull()) {
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
  }
  // The twips are replaced only when the rounded pixel size differs, so set sizes that round to
  // the image's size are kept as given.
  if (width_px() != image_.width() || height_px() != image_.height()) {
    width_twips_ = static_cast<double>(image_.width()) * kTwipsPerPixel;
    height_twips_ = static_cast<double>(image_.height()) * kTwipsPerPixel;
  }
}

}  // namespace platform
