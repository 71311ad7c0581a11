/*
 * Reads barcodes out of rendered images with zxing-cpp. decode_all and decode_region convert the
 * picture to 8-bit grey and wrap its bytes in a luminance view. decode_region retries with a fixed
 * threshold. with_quiet_zones pads a small picture with white so a reader has margins to work
 * with.
 */
#define ZX_USE_UTF8
#include "support/zxing_decode.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>

namespace test_support {

std::vector<std::string> decode_all(const QImage& image, ZXing::BarcodeFormats formats) {
  // The view points into grey's bytes, so grey must outlive it. Passing bytesPerLine as the stride
  // covers scanlines padded to four bytes.
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  // Trying rotations also finds turned codes, such as standing Code 128.
  hints.setFormats(formats).setTryHarder(true).setTryRotate(true);
  std::vector<std::string> texts;
  for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
    if (r.isValid()) texts.push_back(r.text());
  }
  return texts;
}

std::string decode_region(const QImage& image, const QRect& region, ZXing::BarcodeFormats formats) {
  // Cropping first limits the read to one symbol; coordinates in the result are then relative to
  // region.
  const QImage grey = image.copy(region).convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(formats).setTryHarder(true).setTryRotate(true).setTryDownscale(false);
  ZXing::Result r = ZXing::ReadBarcode(view, hints);
  // A label printer's dots are black or white, as a scanner sees them; the
  // local-average binarizer can lose short bars beside large text, so read
  // again with a fixed threshold before giving up.
  if (!r.isValid()) r = ZXing::ReadBarcode(view, hints.setBinarizer(ZXing::Binarizer::FixedThreshold));
  return r.isValid() ? r.text() : std::string();
}

QImage with_quiet_zones(const QImage& image, int factor, int left, int right, int top, int bottom) {
  // Fast transformation scales by nearest neighbour, so each module becomes a sharp factor x
  // factor block with no grey edges.
  const QImage scaled = image.convertToFormat(QImage::Format_RGB32)
                            .scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
  // For a 100 x 30 picture with factor 3 and margins 10, 10, 2, 2, the result is 360 x 102 with
  // the picture drawn at (30, 6).
  QImage framed((image.width() + left + right) * factor, (image.height() + top + bottom) * factor,
                QImage::Format_RGB32);
  // The fill happens before drawing, so the margins stay white and give the quiet zones.
  framed.fill(Qt::white);
  QPainter p(&framed);
  p.drawImage(left * factor, top * factor, scaled);
  return framed;
}

}  // namespace test_support
