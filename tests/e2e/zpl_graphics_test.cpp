// The reading of a ZPL label printer's input, on small hand-made graphics.
#include <gtest/gtest.h>

#include <QStringList>

#include "support/zpl_graphics.h"

namespace {

using testing_support::zpl_graphic_dots;
using testing_support::zpl_pages;

// The image's rows as hex again, uncompressed: four dots a digit, black 1.
QStringList hex_rows(const QImage& image) {
  QStringList rows;
  for (int y = 0; y < image.height(); ++y) {
    QString row;
    for (int x = 0; x < image.width(); x += 4) {
      int v = 0;
      for (int bit = 0; bit < 4; ++bit) v = v << 1 | (qGray(image.pixel(x + bit, y)) < 128);
      row += QString::number(v, 16).toUpper();
    }
    rows << row;
  }
  return rows;
}

TEST(ZplGraphic, CompressedHexDecodesToItsDots) {
  struct Case {
    const char* data;
    int total_bytes, bytes_per_row;
    QStringList rows;
  };
  const QString sixty_one_zeros(61, '0');
  const std::vector<Case> cases = {
      {"F00F", 2, 2, {"F00F"}},
      {"80", 1, 1, {"80"}},
      {"HF", 1, 1, {"FF"}},                                  // H: twice
      {"GAI3", 2, 2, {"A333"}},                              // G: once
      {"iG0IF", 32, 32, {sixty_one_zeros + "FFF"}},          // i + G: 60 + 1
      {"zJF,", 210, 210, {QString(404, 'F') + QString(16, '0')}},  // z: 400
      {"hH5,", 22, 22, {QString(42, '5') + "00"}},           // h: 40
      {"A,", 2, 2, {"A000"}},
      {"0!", 2, 2, {"0FFF"}},
      {"8F,:", 4, 2, {"8F00", "8F00"}},
      {",A1B2", 4, 2, {"0000", "A1B2"}},
      {"!\n:\r\n,", 3, 1, {"FF", "FF", "00"}},               // line ends between rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const QImage dots = zpl_graphic_dots(c.data, c.total_bytes, c.bytes_per_row);
    ASSERT_FALSE(dots.isNull());
    EXPECT_EQ(dots.width(), c.bytes_per_row * 8);
    EXPECT_EQ(hex_rows(dots), c.rows);
  }
}

TEST(ZplGraphic, DataThatDoesNotMakeTheGraphicIsRejected) {
  struct Case {
    const char* data;
    int total_bytes, bytes_per_row;
  };
  const std::vector<Case> cases = {
      {"IF", 1, 1},      // three digits in a row of two
      {"F0", 2, 1},      // a row missing
      {"F0F0", 1, 1},    // a row too many
      {"F", 1, 1},       // half a row
      {":", 1, 1},       // no row before to repeat
      {"H,", 1, 1},      // a count with nothing to repeat
      {"F:", 2, 1},      // repeat in the middle of a row
      {"fa", 1, 1},      // lower-case hex is not ZPL's
      {"F0", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_TRUE(zpl_graphic_dots(c.data, c.total_bytes, c.bytes_per_row).isNull());
  }
}

TEST(ZplGraphic, EachPageIsItsGraphicWithThePrintWidthThatFollows) {
  // As CUPS's driver writes a job: per page the graphic, the format that
  // prints it, and one that deletes it again.
  const QByteArray job =
      "~DGR:CUPS.GRF,4,2,\nF0,:^XA\n^POI\n^PW12\n^LH0,0\n^FO0,0^XGR:CUPS.GRF,1,1^FS\n^XZ\n"
      "^XA\n^IDR:CUPS.GRF^FS\n^XZ\n"
      "~DGR:CUPS.GRF,1,1,\n!^XA\n^PW7\n^XZ\n^XA\n^IDR:CUPS.GRF^FS\n^XZ\n";
  const auto pages = zpl_pages(job);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].print_width, 12);
  EXPECT_EQ(hex_rows(pages[0].dots), QStringList({"F000", "F000"}));
  EXPECT_EQ(pages[1].print_width, 7);
  EXPECT_EQ(hex_rows(pages[1].dots), QStringList({"FF"}));
}

}  // namespace
