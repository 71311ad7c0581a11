#pragma once
// Reading module columns back out of a rendered barcode picture.
#include <QImage>
#include <QString>

namespace probe {

inline bool is_black(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; }
inline bool is_white(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

// '1' for a black pixel, '0' otherwise, along row y from column first.
inline QString row_modules(const QImage& image, int y, int first, int count) {
  QString out;
  for (int x = first; x < first + count; ++x) out += is_black(image, x, y) ? QLatin1Char('1') : QLatin1Char('0');
  return out;
}

// True when every pixel is pure black or pure white: nothing blurred a module edge.
inline bool only_black_and_white(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!is_black(image, x, y) && !is_white(image, x, y)) return false;
  return true;
}

inline bool region_white(const QImage& image, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!is_white(image, x, y)) return false;
  return true;
}

}  // namespace probe
