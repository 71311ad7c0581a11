#include "platform/pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "support/temp_folder.h"

namespace {

// A JPEG as Qt writes it, with its JFIF header's units and densities set.
QByteArray jpeg(int w, int h, int units, int x_density, int y_density) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::gray);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  // FF D8, FF E0, length, "JFIF\0", version, units, X density, Y density.
  EXPECT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
  bytes[13] = char(units);
  bytes[14] = char(x_density >> 8);
  bytes[15] = char(x_density & 0xFF);
  bytes[16] = char(y_density >> 8);
  bytes[17] = char(y_density & 0xFF);
  return bytes;
}

QByteArray without_jfif(const QByteArray& bytes) {
  const int length = (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
  return bytes.left(2) + bytes.mid(4 + length);
}

TEST(Pictures, SizeFollowsTheResolutionTheFileStates) {
  struct Case {
    const char* name;
    QByteArray bytes;
    double px_per_mm;
  };
  const Case cases[] = {
      {"300 dpi", jpeg(600, 120, 1, 300, 300), 300 / 25.4},
      {"118 per cm", jpeg(600, 120, 2, 118, 118), 11.8},
      {"72 dpi", jpeg(600, 120, 1, 72, 72), 72 / 25.4},
      // Units 0 give only the pixels' aspect: no resolution stated.
      {"aspect only", jpeg(600, 120, 0, 1, 1), 96 / 25.4},
      {"zero density", jpeg(600, 120, 1, 0, 0), 96 / 25.4},
      {"no JFIF header", without_jfif(jpeg(600, 120, 1, 300, 300)), 96 / 25.4},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("logo.jpg", c.bytes);
    const auto picture = platform::load_picture(folder.file("logo.jpg"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(600, 120));
    EXPECT_NEAR(platform::picture_px_per_mm(*picture), c.px_per_mm, 1e-3);
    EXPECT_NEAR(picture->dotsPerMeterX(), c.px_per_mm * 1000, 1);
  }
}

TEST(Pictures, MissingOrUndecodableFileGivesNoPicture) {
  testing_support::TempFolder folder;
  EXPECT_FALSE(platform::load_picture(folder.file("none.jpg")));
  folder.write("bad.jpg", "not a picture");
  EXPECT_FALSE(platform::load_picture(folder.file("bad.jpg")));
}

// Black and white at one bit: every dot is black exactly where the source is
// darker than mid-grey, whatever the width (rows end inside a byte), the
// source's format, or its transparency (clear counts as white).
TEST(Pictures, BilevelDotsFollowMidGrey) {
  const auto grey_at = [](int x, int y) { return (x * 37 + y * 11) % 256; };
  for (const int width : {1, 7, 8, 9, 290}) {
    for (const QImage::Format format :
         {QImage::Format_Grayscale8, QImage::Format_RGB32, QImage::Format_ARGB32}) {
      SCOPED_TRACE(testing::Message() << width << " wide, format " << format);
      QImage source(width, 5, format);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < width; ++x) {
          const int g = grey_at(x, y);
          // In the transparent one, the last row is clear and so white.
          source.setPixelColor(x, y, QColor(g, g, g, format == QImage::Format_ARGB32 && y == 4 ? 0 : 255));
        }
      const QImage out = platform::bilevel_picture(source, {});
      ASSERT_EQ(out.size(), source.size());
      EXPECT_EQ(out.format(), QImage::Format_Mono);
      EXPECT_EQ(out.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < width; ++x) {
          const bool white = grey_at(x, y) >= 128 || (format == QImage::Format_ARGB32 && y == 4);
          ASSERT_EQ(out.pixelIndex(x, y), white ? 1 : 0) << x << "," << y;
        }
    }
  }
  EXPECT_TRUE(platform::bilevel_picture(QImage(), {}).isNull());
}

TEST(Pictures, BilevelScalesDownToItsBoundOnly) {
  QImage source(400, 200, QImage::Format_Grayscale8);
  source.fill(0);
  source.setDotsPerMeterX(11811);  // 300 dpi
  source.setDotsPerMeterY(11811);
  EXPECT_EQ(platform::bilevel_picture(source, {100, 100}).size(), QSize(100, 100));
  EXPECT_EQ(platform::bilevel_picture(source, {500, 100}).size(), QSize(400, 100));
  EXPECT_EQ(platform::bilevel_picture(source, {500, 500}).size(), QSize(400, 200));
  // Scaled down, it still spans what it spanned.
  EXPECT_NEAR(platform::picture_px_per_mm(platform::bilevel_picture(source, {100, 100})),
              300 / 25.4 / 4, 0.01);
}

}  // namespace
