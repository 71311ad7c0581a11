/*
 * Checks that RotatePicture turns one surface's picture by a quarter-turn multiple into another
 * surface. Each corner of a numbered source must land where the angle sends it, with width and
 * height swapped for 90 and 270. The pixel format and every pixel value must carry over, and the
 * source must be left as it was. Refused angles and pixel formats raise a BarcodeError whose
 * number names the refusal, and the target keeps its image, picture and twip width.
 */
#include "barcodes/barcode_error.h"
#include "barcodes/bitmap_pixels.h"
#include "barcodes/rotate_picture.h"
#include "platform/picture_surface.h"

#include <gtest/gtest.h>

#include <algorithm>

using barcodes::BarcodeError;
using barcodes::RotatePicture;
using platform::PictureSurface;

namespace {

// Every pixel of a w x h picture a colour of its own, naming its position.
QImage numbered(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  // The picture is drawn in RGB32 and converted at the end, so pixels are set with full colours
  // whatever format is asked for. With x up to 4 and y up to 3, every pixel here gets its own red
  // and green, e.g. (4,2) is 168,128,200.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 40 + 8, y * 60 + 8, 200));
  return image.convertToFormat(format);
}

PictureSurface surface_with(const QImage& image) {
  PictureSurface s(15, 15);
  s.set_image(image);
  return s;
}

// Sorting makes two pictures compare as multisets, so equal results mean the turned picture holds
// exactly the source's colours, none lost or doubled, wherever they sit.
std::vector<QRgb> all_pixels(const QImage& image) {
  std::vector<QRgb> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RotatePicture, CornersLandWhereTheAngleTurnsThem) {
  struct Corner {
    QPoint from;
    QPoint to;
  };
  struct Case {
    std::int16_t angle;
    QSize size;
    std::vector<Corner> corners;
  };
  // A 5 x 3 source; clockwise with y pointing down.
  const Case cases[] = {
      {0, {5, 3}, {{{0, 0}, {0, 0}}, {{4, 0}, {4, 0}}, {{0, 2}, {0, 2}}, {{4, 2}, {4, 2}}}},
      {90, {3, 5}, {{{0, 0}, {2, 0}}, {{4, 0}, {2, 4}}, {{0, 2}, {0, 0}}, {{4, 2}, {0, 4}}}},
      {180, {5, 3}, {{{0, 0}, {4, 2}}, {{4, 0}, {0, 2}}, {{0, 2}, {4, 0}}, {{4, 2}, {0, 0}}}},
      {270, {3, 5}, {{{0, 0}, {0, 4}}, {{4, 0}, {0, 0}}, {{0, 2}, {2, 4}}, {{4, 2}, {2, 0}}}},
  };
  // At 90 a source pixel (x,y) of the 5 x 3 picture goes to (2 - y, x), so (4,0) lands at (2,4).
  // At 270 it goes to (y, 4 - x), so (4,2) lands at (2,0).
  const QImage source = numbered(5, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    PictureSurface from = surface_with(source);
    // The target already holds a 3000 x 3000 picture with a line on it; the call must replace both
    // size and content.
    PictureSurface to(3000, 3000);  // size and drawing before the call do not matter
    to.set_keeps_drawing(true);
    to.line(0, 0, 3000, 3000, platform::kBlack);
    RotatePicture(from, to, c.angle);

    ASSERT_TRUE(to.has_picture());
    const QImage& turned = to.picture();
    ASSERT_EQ(turned.size(), c.size);
    // The twip size follows the new pixel size at 15 per pixel: 3 x 5 pixels give 45 x 75 twips,
    // whatever the target measured before.
    EXPECT_EQ(to.width_twips(), c.size.width() * 15);
    EXPECT_EQ(to.height_twips(), c.size.height() * 15);
    for (const Corner& k : c.corners)
      EXPECT_EQ(turned.pixel(k.to), source.pixel(k.from)) << "from " << k.from.x() << "," << k.from.y();
    EXPECT_EQ(all_pixels(turned), all_pixels(source));  // each pixel written once
    EXPECT_EQ(from.image(), source);                    // the source is only read
  }
}

TEST(RotatePicture, OnePixelWideSourceBecomesOnePixelHigh) {
  PictureSurface from = surface_with(numbered(1, 4));
  PictureSurface to(15, 15);
  RotatePicture(from, to, 90);
  ASSERT_EQ(to.picture().size(), QSize(4, 1));
  // A 1 x 4 source turned by 90 is 4 wide. Target (0,0) takes source x = 0 and y = 4 - 1 - 0 = 3.
  EXPECT_EQ(to.picture().pixel(0, 0), numbered(1, 4).pixel(0, 3));
}

TEST(RotatePicture, KeepsTheSourcePixelFormat) {
  const QImage source = numbered(5, 3, QImage::Format_RGB16);
  PictureSurface from = surface_with(source);
  PictureSurface to(15, 15);
  RotatePicture(from, to, 270);
  EXPECT_EQ(to.picture().format(), QImage::Format_RGB16);
  // At 270 a pixel (x,y) goes to (y, 4 - x), so the source's (0,0) is read at (0,4) of the 3 x 5
  // result, still in RGB16.
  EXPECT_EQ(to.picture().pixel(0, 4), source.pixel(0, 0));
}

TEST(RotatePicture, RefusalsLeaveTheTargetUntouched) {
  struct Case {
    QImage source;
    std::int16_t angle;
    std::int32_t number;
  };
  const Case cases[] = {
      {numbered(5, 3), 45, barcodes::kErrInvalidCall},
      {numbered(5, 3), -90, barcodes::kErrInvalidCall},
      {numbered(5, 3, QImage::Format_Mono), 270, barcodes::kErrBitsPerPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    PictureSurface from = surface_with(c.source);
    PictureSurface to(300, 150);
    to.set_keeps_drawing(true);
    to.line(0, 0, 300, 150, platform::kBlack);
    to.freeze();
    // copy() detaches from the target's image, so the later comparison cannot be fooled by data
    // shared with it.
    const QImage before = to.image().copy();
    try {
      RotatePicture(from, to, c.angle);
      // This is reached only if the call returns normally; every case here must throw.
      ADD_FAILURE() << "no error";
    } catch (const BarcodeError& e) {
      EXPECT_EQ(e.number(), c.number);
    }
    EXPECT_EQ(to.image(), before);
    EXPECT_EQ(to.picture(), before);
    EXPECT_EQ(to.width_twips(), 300);
  }
}

}  // namespace
