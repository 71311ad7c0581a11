/*
 * Copies a picture between surfaces, turned by a right angle. The angle is checked first. The
 * source's pixels and pixel format are then read, and the target is sized to the turned width and
 * height. Each pixel is moved to its turned place, and the result is written back in the same
 * format and frozen.
 */
#include "barcodes/rotate_picture.h"

#include "barcodes/barcode_error.h"
#include "barcodes/bitmap_pixels.h"

namespace barcodes {

void RotatePicture(platform::PictureSurface& fr_pic, platform::PictureSurface& to_pic, std::int16_t angle) {
  if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
    throw BarcodeError(kErrInvalidCall, QStringLiteral("RotatePicture"),
                       QStringLiteral("Invalid procedure call or argument"));

  PixelArray S;
  std::int16_t b = 0;
  GetBitmapPixels(fr_pic, S, b);
  const int W = S.width();
  const int H = S.height();
  const bool quarter = angle == 90 || angle == 270;
  const int Wt = quarter ? H : W;
  const int Ht = quarter ? W : H;

  // The surfaces draw no border, so the drawing area is the outer size.
  to_pic.set_size_twips(Wt * platform::PictureSurface::twips_per_pixel_x(),
                        Ht * platform::PictureSurface::twips_per_pixel_y());

  PixelArray T(Wt, Ht);
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      switch (angle) {
        case 0: T(x, y) = S(x, y); break;
        // Turned clockwise with y down. On a 3 x 2 source, the top-left pixel (0, 0) lands at (1,
        // 0), the top-right corner of the 2-wide result.
        case 90: T(H - 1 - y, x) = S(x, y); break;
        case 180: T(W - 1 - x, H - 1 - y) = S(x, y); break;
        default: T(y, W - 1 - x) = S(x, y); break;  // 270
      }
    }
  }
  SetBitmapPixels(to_pic, b, T);
  to_pic.freeze();
}

}  // namespace barcodes
