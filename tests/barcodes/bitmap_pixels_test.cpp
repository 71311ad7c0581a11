/*
 * Checks that GetBitmapPixels reads an image's pixels into a PixelArray of blue, green, red
 * components and reports its bits per pixel, and that SetBitmapPixels writes such an array back
 * into an image at a given depth. The helpers build pictures whose raw bytes are known: blank
 * ones, random ones whose bytes each format can hold, and a byte dump without row padding for
 * comparing results. Round trips at every supported depth are followed by single-pixel cases for
 * unpacking and packing, the palette lookup at 8 bits, forced opacity at 32 bits, format changes
 * and the errors raised for refused depths, sizes and palettes.
 */
#include "barcodes/barcode_error.h"
#include "barcodes/bitmap_pixels.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>
#include <functional>
#include <random>

using barcodes::BarcodeError;
using barcodes::GetBitmapPixels;
using barcodes::PixelArray;
using barcodes::PixelBGR;
using barcodes::SetBitmapPixels;

namespace {

// Sixteen entries that differ from each other, so a palette index can be recognised by its colour
// and a colour can be matched back to one entry.
QList<QRgb> test_palette() {
  QList<QRgb> palette;
  for (int i = 0; i < 16; ++i) palette.append(qRgb(i * 16, 255 - i * 13, (i * 37) % 256));
  return palette;
}

// Filling with 0 gives palette index 0 at 8 bits and all-zero components at the other depths.
QImage blank(int w, int h, QImage::Format f) {
  QImage image(w, h, f);
  if (f == QImage::Format_Indexed8) image.setColorTable(test_palette());
  image.fill(0);
  return image;
}

// Random raw pixels valid for the format: palette indices at 8 bits, the top
// bit clear at 15, opaque at 32.
QImage random_image(int w, int h, QImage::Format f, unsigned seed) {
  QImage image = blank(w, h, f);
  std::mt19937 rng(seed);
  const int bytes_per_pixel = image.depth() / 8;
  for (int y = 0; y < h; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      for (int b = 0; b < bytes_per_pixel; ++b) line[x * bytes_per_pixel + b] = static_cast<uchar>(rng());
      if (f == QImage::Format_Indexed8) line[x] %= 16;
      // RGB555 keeps its top bit in the second byte; a set top bit is read back as red 32, which
      // would be lowered to 31 on writing and break the round trip.
      if (f == QImage::Format_RGB555) line[2 * x + 1] &= 0x7F;
      // Writing at 32 bits always sets the fourth byte to 255, so a random source must already be
      // opaque to compare equal.
      if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32)
        reinterpret_cast<QRgb*>(line)[x] |= 0xFF000000;
    }
  }
  return image;
}

// The bytes that hold pixels, row padding left out.
QByteArray pixel_bytes(const QImage& image) {
  QByteArray out;
  // For a 5-pixel row at 24 bits this is 15 bytes, while the scan line is padded to 16; comparing
  // whole scan lines would also compare the padding.
  const int row_bytes = image.width() * image.depth() / 8;
  for (int y = 0; y < image.height(); ++y)
    out.append(reinterpret_cast<const char*>(image.constScanLine(y)), row_bytes);
  return out;
}

// The call must throw BarcodeError with the depth given in the description; returning without an
// error is counted as a failure.
void expect_bits_per_pixel_error(const std::function<void()>& call, int bpp) {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const BarcodeError& e) {
    EXPECT_EQ(e.number(), -2147220503);
    EXPECT_EQ(e.source(), QStringLiteral("DDBHelper.GetBitmapPixels"));
    EXPECT_EQ(e.description(), QStringLiteral("Invalid number of bits per pixel: ") + QString::number(bpp));
  }
}

// ---- Round trips ------------------------------------------------------------------

TEST(BitmapPixels, ReadAndWriteBackGivesTheSameBitsAtEveryDepth) {
  struct Depth {
    QImage::Format format;
    std::int16_t bpp;
  };
  // Both byte orders at 24 bits and both 32-bit formats map to a single bits-per-pixel value each.
  const Depth depths[] = {{QImage::Format_Indexed8, 8}, {QImage::Format_RGB555, 15}, {QImage::Format_RGB16, 16},
                          {QImage::Format_BGR888, 24},  {QImage::Format_RGB888, 24}, {QImage::Format_RGB32, 32},
                          {QImage::Format_ARGB32, 32}};
  // Widths 1, 5 and 3 leave padding at the end of the rows of the 8- and 24-bit formats.
  const QSize sizes[] = {{1, 1}, {5, 3}, {3, 5}};
  unsigned seed = 1;
  for (const Depth& d : depths) {
    for (const QSize size : sizes) {
      SCOPED_TRACE(testing::Message() << "format " << d.format << " size " << size.width() << "x" << size.height());
      const QImage source = random_image(size.width(), size.height(), d.format, seed++);
      PixelArray pixels;
      std::int16_t bpp = 0;
      GetBitmapPixels(source, pixels, bpp);
      EXPECT_EQ(bpp, d.bpp);
      ASSERT_EQ(pixels.width(), size.width());
      ASSERT_EQ(pixels.height(), size.height());

      // The target starts with other random pixels, so any pixel the write skips shows up as a
      // difference.
      QImage target = random_image(size.width(), size.height(), d.format, 1000 + seed);
      SetBitmapPixels(target, bpp, pixels);
      EXPECT_EQ(target.format(), d.format);
      EXPECT_EQ(pixel_bytes(target), pixel_bytes(source));
    }
  }
}

// ---- Unpacking --------------------------------------------------------------------

TEST(BitmapPixels, ComponentsComeOutAsTheFormatHoldsThem) {
  struct Case {
    const char* name;
    QImage::Format format;
    QByteArray first_pixel;  // raw bytes, as stored
    PixelBGR expected;
  };
  // For 16-bit red, bytes 00 F8 are the little-endian word 0xF800, whose top five bits give red
  // 31; blue and green stay 0.
  const Case cases[] = {
      {"16-bit white", QImage::Format_RGB16, QByteArray("\xFF\xFF", 2), {31, 63, 31}},
      {"16-bit red", QImage::Format_RGB16, QByteArray("\x00\xF8", 2), {0, 0, 31}},
      {"16-bit green", QImage::Format_RGB16, QByteArray("\xE0\x07", 2), {0, 63, 0}},
      {"15-bit white", QImage::Format_RGB555, QByteArray("\xFF\x7F", 2), {31, 31, 31}},
      {"15-bit top bit set", QImage::Format_RGB555, QByteArray("\x00\x80", 2), {0, 0, 32}},
      {"24-bit bytes", QImage::Format_BGR888, QByteArray("\x01\x02\x03", 3), {1, 2, 3}},
      {"24-bit RGB bytes", QImage::Format_RGB888, QByteArray("\x01\x02\x03", 3), {3, 2, 1}},
      {"32-bit, fourth byte ignored", QImage::Format_ARGB32, QByteArray("\x01\x02\x03\x00", 4), {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three pixels wide, with only the first pixel's bytes overwritten; the rest stay zero.
    QImage image = blank(3, 1, c.format);
    std::memcpy(image.scanLine(0), c.first_pixel.constData(), static_cast<size_t>(c.first_pixel.size()));
    PixelArray pixels;
    std::int16_t bpp = 0;
    GetBitmapPixels(image, pixels, bpp);
    EXPECT_EQ(pixels(0, 0), c.expected);
  }
}

TEST(BitmapPixels, EightBitIndicesReadThroughThePalette) {
  QImage image = blank(2, 1, QImage::Format_Indexed8);
  image.scanLine(0)[1] = 5;
  PixelArray pixels;
  std::int16_t bpp = 0;
  GetBitmapPixels(image, pixels, bpp);
  const QRgb c = test_palette()[5];
  EXPECT_EQ(pixels(1, 0), (PixelBGR{static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                                    static_cast<std::uint8_t>(qRed(c))}));

  // Written back, each pixel takes the nearest palette entry.
  QImage target = blank(2, 1, QImage::Format_Indexed8);
  // Components off by 1 or 2 from entry 5 are still closer to it than to entries 4 and 6.
  pixels(0, 0) = {static_cast<std::uint8_t>(qBlue(c) + 2), static_cast<std::uint8_t>(qGreen(c) - 1),
                  static_cast<std::uint8_t>(qRed(c) + 1)};
  SetBitmapPixels(target, 8, pixels);
  EXPECT_EQ(target.constScanLine(0)[0], 5);
}

// ---- Packing ----------------------------------------------------------------------

TEST(BitmapPixels, ComponentsBeyondTheirFieldAreLoweredInTheArrayToo) {
  struct Case {
    std::int16_t bpp;
    QImage::Format format;
    PixelBGR written;
    PixelBGR lowered;
  };
  // At 15 bits every field holds up to 31; at 16 bits green holds up to 63, so 70 becomes 63 while
  // 40 in green stays.
  const Case cases[] = {
      {15, QImage::Format_RGB555, {200, 40, 40}, {31, 31, 31}},
      {16, QImage::Format_RGB16, {40, 70, 40}, {31, 63, 31}},
      {16, QImage::Format_RGB16, {3, 40, 7}, {3, 40, 7}},
  };
  for (const Case& c : cases) {
    PixelArray pixels(1, 1);
    pixels(0, 0) = c.written;
    QImage image = blank(1, 1, c.format);
    SetBitmapPixels(image, c.bpp, pixels);
    // SetBitmapPixels changes the array it is given, not only the image.
    EXPECT_EQ(pixels(0, 0), c.lowered);
    PixelArray back;
    std::int16_t bpp = 0;
    GetBitmapPixels(image, back, bpp);
    EXPECT_EQ(back(0, 0), c.lowered);
  }
}

// A zero fourth byte would make the picture transparent once painted.
TEST(BitmapPixels, ThirtyTwoBitPixelsAreWrittenOpaque) {
  PixelArray pixels(3, 2);
  pixels(1, 1) = {10, 20, 30};
  // Both formats are checked; image.pixel returns the colour with alpha whatever the byte order.
  for (const QImage::Format f : {QImage::Format_ARGB32, QImage::Format_RGBA8888}) {
    QImage image(3, 2, f);
    image.fill(Qt::transparent);
    SetBitmapPixels(image, 32, pixels);
    EXPECT_EQ(image.pixel(1, 1), qRgba(30, 20, 10, 255));
    // Pixels the array never set are zero and still come out opaque black.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);

    QImage page(3, 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Drawn over white, an opaque black pixel stays black instead of letting the white through.
    QPainter(&page).drawImage(0, 0, image);
    EXPECT_EQ(page.pixel(0, 0), qRgb(0, 0, 0));
  }
}

TEST(BitmapPixels, WritingAtAnotherDepthTakesThatDepthsFormat) {
  PixelArray pixels(2, 2);
  pixels(1, 0) = {1, 2, 3};
  struct Case {
    std::int16_t bpp;
    QImage::Format format;
  };
  for (const Case c : {Case{15, QImage::Format_RGB555}, Case{16, QImage::Format_RGB16},
                       Case{24, QImage::Format_BGR888}, Case{32, QImage::Format_RGB32}}) {
    // An 8-bit image is converted to the format of the depth asked for; the values 1, 2 and 3 fit
    // every field, so they come back unchanged.
    QImage image = blank(2, 2, QImage::Format_Indexed8);
    SetBitmapPixels(image, c.bpp, pixels);
    EXPECT_EQ(image.format(), c.format);
    PixelArray back;
    std::int16_t bpp = 0;
    GetBitmapPixels(image, back, bpp);
    EXPECT_EQ(bpp, c.bpp);
    EXPECT_EQ(back(1, 0), (PixelBGR{1, 2, 3}));
  }
}

// ---- Refusals ---------------------------------------------------------------------

TEST(BitmapPixels, UnsupportedDepthsAreRefused) {
  struct Case {
    QImage::Format format;
    int bpp;
  };
  // Depths 1 and 64 have no reading code; the reported value is the image depth.
  for (const Case c : {Case{QImage::Format_Mono, 1}, Case{QImage::Format_MonoLSB, 1},
                       Case{QImage::Format_RGBA64, 64}}) {
    SCOPED_TRACE(c.format);
    const QImage image = blank(4, 4, c.format);
    PixelArray pixels;
    std::int16_t bpp = 0;
    expect_bits_per_pixel_error([&] { GetBitmapPixels(image, pixels, bpp); }, c.bpp);
    EXPECT_EQ(bpp, c.bpp);  // set before the error
  }

  // Writing refuses 1, 4 and 0 bits and leaves the image as it was.
  for (const std::int16_t bpp : {std::int16_t{1}, std::int16_t{4}, std::int16_t{0}}) {
    PixelArray pixels(2, 2);
    QImage image = blank(2, 2, QImage::Format_RGB32);
    const QImage before = image.copy();
    expect_bits_per_pixel_error([&] { SetBitmapPixels(image, bpp, pixels); }, bpp);
    EXPECT_EQ(image, before);
  }
}

TEST(BitmapPixels, AnArrayOfAnotherSizeIsRefused) {
  // A transposed array, one row too many, and an empty array are each refused before any pixel is
  // written.
  for (const QSize size : {QSize(3, 5), QSize(5, 4), QSize(0, 0)}) {
    PixelArray pixels(size.width(), size.height());
    QImage image = blank(5, 3, QImage::Format_RGB32);
    const QImage before = image.copy();
    try {
      SetBitmapPixels(image, 32, pixels);
      ADD_FAILURE() << "no error";
    } catch (const BarcodeError& e) {
      EXPECT_EQ(e.number(), barcodes::kErrPixelArraySize);
      EXPECT_EQ(e.source(), QStringLiteral("DDBHelper.SetBitmapPixels"));
    }
    EXPECT_EQ(image, before);
  }
}

TEST(BitmapPixels, EightBitsNeedAPalette) {
  // An index with no palette entry cannot be read.
  QImage indexed(2, 1, QImage::Format_Indexed8);
  // One palette entry, so index 0 reads and index 7 has no colour.
  indexed.setColorTable({qRgb(0, 0, 0)});
  indexed.scanLine(0)[0] = 0;
  indexed.scanLine(0)[1] = 7;
  PixelArray pixels;
  std::int16_t bpp = 0;
  try {
    GetBitmapPixels(indexed, pixels, bpp);
    ADD_FAILURE() << "no error";
  } catch (const BarcodeError& e) {
    EXPECT_EQ(e.number(), -2147220502);
    EXPECT_EQ(e.description(), QStringLiteral("Error matching bitmap palette"));
  }

  // A picture without a palette has no nearest entry to write.
  PixelArray some(2, 1);
  QImage rgb = blank(2, 1, QImage::Format_RGB32);
  // Asking for 8 bits on an RGB32 image throws and leaves its format unchanged.
  EXPECT_THROW(SetBitmapPixels(rgb, 8, some), BarcodeError);
  EXPECT_EQ(rgb.format(), QImage::Format_RGB32);
}

}  // namespace
