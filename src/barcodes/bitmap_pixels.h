#pragma once
// Reading and writing a picture's pixels as blue-green-red records, in the
// picture's own pixel format: 8 bits (palette indices), 15 and 16 bits
// (packed colour words, components unscaled), 24 and 32 bits (bytes).
// Errors carry the source prefix "DDBHelper.".
#include "platform/picture_surface.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace barcodes {

// One pixel: three bytes, no padding. At 15 and 16 bits the components are
// the raw fields of the colour word (0 to 31; green 0 to 63 at 16 bits).
struct PixelBGR {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  friend bool operator==(const PixelBGR&, const PixelBGR&) = default;
};
static_assert(sizeof(PixelBGR) == 3);

// Pixels indexed (x, y) from the top-left corner.
class PixelArray {
public:
  PixelArray() = default;
  PixelArray(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  PixelBGR& operator()(int x, int y) { return pixels_[index(x, y)]; }
  const PixelBGR& operator()(int x, int y) const { return pixels_[index(x, y)]; }

private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_ = 0;
  int height_ = 0;
  std::vector<PixelBGR> pixels_;
};

// Bits per pixel of a picture as these routines count them: 15 for the
// 5-5-5 packing, 16 for 5-6-5, otherwise the image's depth.
std::int16_t bits_per_pixel(const QImage& pic);

// Reads every pixel of pic into pixels (made width x height) and its bits per
// pixel into bpp. Formats: 8 (Indexed8, Grayscale8), 15 (RGB555), 16 (RGB16),
// 24 (BGR888, RGB888), 32 (RGB32, ARGB32, their premultiplied and RGBX/RGBA
// byte-order kin; the fourth byte is ignored). Any other raises
// kErrBitsPerPixel, source "DDBHelper.GetBitmapPixels", "Invalid number of
// bits per pixel: " + bpp, with bpp already set. An index past the palette
// raises kErrPalette "Error matching bitmap palette".
void GetBitmapPixels(const QImage& pic, PixelArray& pixels, std::int16_t& bpp);
// The same on a surface's drawn image.
void GetBitmapPixels(const platform::PictureSurface& pic, PixelArray& pixels, std::int16_t& bpp);

// Writes pixels into pic packed at bpp. pic must already have the array's
// size (else kErrPixelArraySize) and keeps its format when that has bpp bits;
// otherwise it takes RGB555, RGB16, BGR888 or RGB32. At 8 bits each pixel
// becomes the index of the nearest colour of pic's palette (kErrPalette when
// pic has none). At 15 and 16 bits components above their field are lowered
// to its maximum in pixels itself. At 32 bits the fourth byte is written
// opaque. Any other bpp raises the same bits-per-pixel error as
// GetBitmapPixels, source included.
void SetBitmapPixels(QImage& pic, std::int16_t bpp, PixelArray& pixels);
// The same on a surface's drawn image.
void SetBitmapPixels(platform::PictureSurface& pic, std::int16_t bpp, PixelArray& pixels);

}  // namespace barcodes
