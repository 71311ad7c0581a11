#pragma once
// Reading rendered barcodes back with an independent decoder (zxing-cpp).
#include <QImage>
#include <ZXing/BarcodeFormat.h>

#include <string>
#include <vector>

namespace test_support {

// Texts of every symbol of the given formats that zxing-cpp finds in image.
std::vector<std::string> decode_all(const QImage& image, ZXing::BarcodeFormats formats);

// The one symbol of the given formats inside region of image, as text; empty
// when none reads. One symbol at a time, without the downscaled pass:
// zxing-cpp 1.4.0 asserts when it merges 1D results found on several lines.
std::string decode_region(const QImage& image, const QRect& region, ZXing::BarcodeFormats formats);

// decode_region with where the symbol was read: for a 1D symbol the line
// across it, from its first bar to its last, in image coordinates.
struct Located {
  std::string text;  // empty when none reads
  QRect position;
};
Located locate_region(const QImage& image, const QRect& region, ZXing::BarcodeFormats formats);

// The image enlarged by a whole factor (each pixel a factor x factor block)
// inside a white margin of the given modules (pixels before scaling), so a
// one-pixel-per-module picture gets the quiet zones a reader needs.
QImage with_quiet_zones(const QImage& image, int factor, int left, int right, int top, int bottom);

}  // namespace test_support
