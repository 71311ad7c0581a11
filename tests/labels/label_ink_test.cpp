// The clearance rule every layout takes its room from: a text gives way to a
// neighbour's ink only in the printer rows both have ink in, keeping 0.2 mm
// across there, and a logo gives way to the texts beside and below it.
#include <gtest/gtest.h>

#include <QPainter>

#include <climits>

#include "labels/shared/label_ink.h"
#include "labels/shared/label_pictures.h"
#include "platform/qt_print_surface.h"
#include "support/doubles.h"
#include "support/page_ink.h"
#include "support/pdf_pages.h"
#include "support/temp_folder.h"

namespace {

using labels::shared::InkRows;
using testing_support::PrintOp;

// Ink of rows of 1 mm from top_mm, each (left, right); left > right: blank.
InkRows rows(double top_mm, std::vector<InkRows::Span> spans) { return {top_mm, 1, std::move(spans)}; }
constexpr InkRows::Span kBlank{1, 0};

// A price's whole part "12," seen from the line below it: the digits from
// x 20 to 30 in rows 0 to 9, the comma's tail at x 29 to 30 down to row 11.
const InkRows kWholePart = rows(0, {{20, 30}, {20, 30}, {20, 30}, {20, 30}, {20, 30}, {20, 30},
                                    {20, 30}, {20, 30}, {20, 30}, {29, 30}, {29, 30}});

// Printer rows of half a millimetre: each 1 mm row above is two of them.
constexpr double kDotMm = 0.5;

TEST(ClearScale, GivesWayOnlyInTheRowsBothHaveInkAndOnlyAsFarAsNeeded) {
  struct Case {
    const char* name;
    InkRows text;  // at full width, starting at x 0
    InkRows neighbour;
    double most;   // what the label's edge leaves
    double scale;
  };
  const std::vector<Case> cases = {
      {"beside the comma's tail alone", rows(9, {{0, 35}, {0, 35}}), kWholePart, 1,
       (29 - 0.2) / 35},
      {"beside the digits", rows(8, {{0, 35}, {0, 35}}), kWholePart, 1, (20 - 0.2) / 35},
      {"short of the comma", rows(9, {{0, 28}, {0, 28}}), kWholePart, 1, 1},
      {"in the printer row under the tail's last", rows(11, {{0, 35}}), kWholePart, 1, 1},
      {"an accent right of the digits in their rows", rows(8, {{31, 32}, {0, 28}, {0, 28}}),
       kWholePart, 1, 1},
      {"an accent over the digits", rows(8, {{25, 26}, {0, 28}, {0, 28}}), kWholePart, 1,
       (20 - 0.2) / 26},
      {"an accent alone in a row a dot below the digits", rows(9, {{25, 26}, {0, 28}}),
       rows(0, {{20, 30}, {20, 30}, {20, 30}, {20, 30}, {20, 30}, {20, 30}, {20, 30}, {20, 30},
                {20, 30}}),
       1, 1},
      {"condensed for the label's edge, an accent that would land on the neighbour",
       rows(0, {{30, 31}, {0, 40}}), rows(0, {{15, 20}}), 0.5, (15 - 0.2) / 31},
      {"condensed for the label's edge, nothing in the way", rows(0, {{0, 40}}),
       rows(5, {{15, 20}}), 0.5, 0.5},
      {"a neighbour left of the text", rows(0, {{0, 35}}), rows(0, {{-10, -5}}), 1, 1},
      {"a neighbour across the text's start", rows(0, {{0, 35}}), rows(0, {{-5, 5}}), 1, 0},
      {"a box taken as solid", rows(9, {{0, 35}}), InkRows::solid({20, 0, 10, 11}), 1,
       (20 - 0.2) / 35},
      {"blank rows of a neighbour", rows(0, {{0, 35}}), rows(0, {kBlank, kBlank}), 1, 1},
      {"no neighbour ink", rows(0, {{0, 35}}), InkRows(), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(labels::shared::clear_scale(0, c.text, c.most, {c.neighbour}, kDotMm), c.scale,
                1e-9);
  }
}

TEST(ClearScale, KeepsClearOfEveryNeighbour) {
  // The comma's tail in the line's rows, and a promotion further left in them.
  const InkRows line = rows(9, {{0, 35}, {0, 35}});
  const InkRows promotion = rows(10, {{25, 27}});
  EXPECT_NEAR(labels::shared::clear_scale(0, line, 1, {kWholePart, promotion}, kDotMm),
              (25 - 0.2) / 35, 1e-9);
}

// A long text condensed past a tenth to clear a neighbour prints a shorter
// start, less condensed: what prints must be what was found clear. The g's
// tails share rows with the neighbour; the dashes after them do not.
TEST(PrintClearOf, ALongTextCondensedForANeighbourPrintsOnlyWhatWasFoundClear) {
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    testing_support::TempFolder folder;
    auto printer = platform::QtPrintSurface::for_pdf(folder.file("long.pdf"), dpi);
    printer->set_font("Arial", 10, false);
    const double dot = 25.4 / dpi;
    const double x = 10, y = 10;
    const QRectF g = printer->text_ink_rect_mm("g").translated(x, y);
    const QRectF tails(x + 0.6, g.bottom() - g.height() / 5, 5, g.height() / 5);
    const InkRows neighbour = InkRows::solid(tails);
    const QString text = "ggggg" + QString(3000, '-');
    const InkRows ink =
        labels::shared::print_clear_of(*printer, x, y, text, x + 30, {neighbour});
    EXPECT_EQ(labels::shared::clear_scale(x, ink, 1, {neighbour}, dot), 1);
  }
}

// A text giving way to a picture beside it (as the box front's complement to
// the size picture) keeps 0.2 mm of white from the picture's ink on the page
// as printed: the text as poppler renders it, the picture where Ghostscript,
// as CUPS prints, puts it. The picture's edge falls anywhere between two dots.
TEST(PrintClearOf, KeepsItsWhiteFromAPictureOnThePageAsPrinted) {
  QImage black(40, 40, QImage::Format_RGB32);
  black.fill(Qt::black);
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    testing_support::TempFolder folder;
    const QString path = folder.file("picture.pdf");
    testing_support::page_ink::PageInkSurface pdf(path, dpi);
    pdf.set_page_size_twips(9000, 20000);
    pdf.set_font("Arial", 44, false);
    constexpr int kStarts = 12;
    const double step_mm = 25.4 / dpi / kStarts;  // a dot in twelve steps
    for (int k = 0; k < kStarts; ++k) {
      const double x = 19.2, y = 2 + 18 * k;
      const QRectF box(43.3 + k * step_mm, y - 1, 5, 18);
      pdf.paint_picture(black, box.x(), box.y(), box.width(), box.height());
      const InkRows picture = labels::shared::picture_ink_rows(black, box);
      labels::shared::print_clear_of(pdf, x, y, "7532175321", 100, {picture});
    }
    const auto pages = pdf.rendered();
    const auto printed =
        testing_support::rasterise_pdf(path, dpi, testing_support::Rasteriser::Ghostscript);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(printed.size(), 1u);
    const auto& page = pages[0];
    for (int t = 0; t < kStarts; ++t) {
      ASSERT_LT(page.texts[t].factor, 1) << page.texts[t].what;
      int last = INT_MIN;
      for (const QPoint& d : page.dots(t)) last = std::max(last, d.x());
      // The picture's first dark dot, half a millimetre above the text's cell.
      const int row = static_cast<int>((2 + 18 * t - 0.5) * dpi / 25.4);
      int picture = last + 1;
      while (picture < printed[0].width() && qGray(printed[0].pixel(picture, row)) >= 128) ++picture;
      EXPECT_GE((picture - last - 1) * page.dot_mm, 0.2 - 1e-9)
          << page.texts[t].what << ": " << picture - last - 1 << " white dots before the picture";
    }
  }
}

TEST(InkRowsInDotRows, EachPrinterRowHoldsTheInkThatReachesIntoIt) {
  // Rows of 0.3 mm from 0.1: a printer row takes every row reaching into it.
  const InkRows ink{0.1, 0.3, {{2, 3}, kBlank, {1, 4}, {5, 6}}};
  const InkRows dots = ink.in_dot_rows(0.5);
  EXPECT_DOUBLE_EQ(dots.top_mm, 0);
  EXPECT_DOUBLE_EQ(dots.row_mm, 0.5);
  ASSERT_EQ(dots.rows.size(), 3u);
  EXPECT_EQ(dots.rows[0].left, 2);  // [0.1, 0.4)
  EXPECT_EQ(dots.rows[0].right, 3);
  EXPECT_EQ(dots.rows[1].left, 1);  // [0.7, 1.0); the next row starts on its edge
  EXPECT_EQ(dots.rows[1].right, 4);
  EXPECT_EQ(dots.rows[2].left, 5);  // [1.0, 1.3)
  EXPECT_EQ(dots.rows[2].right, 6);
  // A row ending on a printer row's edge does not reach into the next one.
  const InkRows edge = InkRows{0, 0.5, {{1, 2}}}.in_dot_rows(0.5);
  EXPECT_EQ(edge.rows.size(), 1u);
  EXPECT_TRUE(InkRows().in_dot_rows(0.5).rows.empty());
}

TEST(InkRowsInDots, EachRowReachesOutToTheWholeDotsItsEndsFallIn) {
  // A picture's ink between dots, and a text's already on them.
  const InkRows ink{0, 0.5, {{1.2, 2.7}, kBlank, {1.0, 2.5}}};
  const InkRows dots = ink.in_dots(0.5);
  ASSERT_EQ(dots.rows.size(), 3u);
  EXPECT_DOUBLE_EQ(dots.rows[0].left, 1);
  EXPECT_DOUBLE_EQ(dots.rows[0].right, 3);
  EXPECT_TRUE(dots.rows[1].blank());
  EXPECT_DOUBLE_EQ(dots.rows[2].left, 1);  // an end on a dot's edge stays there
  EXPECT_DOUBLE_EQ(dots.rows[2].right, 2.5);
  // Ends a float's noise off a dot's edge stay on it.
  const double dot = 25.4 / 203;
  const InkRows on_dots = InkRows{0, dot, {{7 * dot, 19 * dot}}}.in_dots(dot);
  EXPECT_NEAR(on_dots.rows[0].left, 7 * dot, 1e-12);
  EXPECT_NEAR(on_dots.rows[0].right, 19 * dot, 1e-12);
}

// The printer surface's own rows: the printer's dot rows its glyphs darken,
// around its glyph box, moved by no more than the half dot that puts each
// glyph on a whole dot (and the dot the box is rounded out by), a comma's
// tail alone in the lowest rows.
TEST(QtTextInkRows, FollowTheGlyphsRowByRow) {
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    testing_support::TempFolder folder;
    auto printer = platform::QtPrintSurface::for_pdf(folder.file("rows.pdf"), dpi);
    printer->set_font("Calibri", 24, true);
    const double dot = 25.4 / dpi;
    const QRectF box = printer->text_ink_rect_mm("12,");
    const InkRows ink = printer->text_ink_rows_at(0, 0, "12,");
    ASSERT_FALSE(ink.empty());
    EXPECT_DOUBLE_EQ(ink.row_mm, dot);
    EXPECT_NEAR(ink.top_mm / dot, std::round(ink.top_mm / dot), 1e-9);
    const QRectF rows = ink.box();
    EXPECT_TRUE(box.adjusted(-1.5 * dot, -1.5 * dot, 1.5 * dot, 1.5 * dot).contains(rows));
    // The glyph box comes rounded out to whole dots.
    EXPECT_TRUE(rows.adjusted(-dot, -dot, dot, dot).contains(box));
    // Below the digits' baseline only the comma's tail: in the right third.
    const double digits_bottom = printer->text_ink_rect_mm("12").bottom();
    const QRectF tail = ink.in_rows(digits_bottom + dot, box.bottom());
    ASSERT_FALSE(tail.isEmpty());
    EXPECT_GT(tail.left(), box.left() + box.width() * 2 / 3);
    EXPECT_TRUE(printer->text_ink_rows_at(0, 0, "   ").empty());
  }
}

// Each label measures its texts again, and the surface keeps what it found:
// the same text in another font, size or weight is its own.
TEST(QtTextInkRows, TheSameTextInAnotherFontIsMeasuredAsItPrints) {
  testing_support::TempFolder folder;
  auto printer = platform::QtPrintSurface::for_pdf(folder.file("rows.pdf"), 203);
  const auto ink_in = [&](const QString& font, double pt, bool bold) {
    printer->set_font(font, pt, bold);
    return printer->text_ink_rows_at(0, 0, "MEIA").box();
  };
  const QRectF calibri8 = ink_in("Calibri", 8, false);
  EXPECT_EQ(ink_in("Calibri", 8, false), calibri8);
  EXPECT_GT(ink_in("Calibri", 16, false).height(), calibri8.height() * 1.5);
  EXPECT_GT(ink_in("Calibri", 8, true).width(), calibri8.width());
  EXPECT_NE(ink_in("Arial", 8, false).width(), calibri8.width());
  EXPECT_EQ(ink_in("Calibri", 8, false), calibri8);
}

TEST(InkRowsOfPixels, RowsOfAPictureStretchedIntoItsBox) {
  // 4 x 3 pixels into 8 x 6 mm: a dark pixel at (1, 0), a dark run (0..2, 2).
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setPixel(1, 0, qRgb(0, 0, 0));
  for (int x = 0; x <= 2; ++x) img.setPixel(x, 2, qRgb(100, 100, 100));
  const InkRows ink = labels::shared::picture_ink_rows(img, QRectF(10, 20, 8, 6));
  EXPECT_EQ(ink.box(), QRectF(10, 20, 6, 6));
  EXPECT_EQ(ink.in_rows(20, 21.9), QRectF(12, 20, 2, 2));
  EXPECT_EQ(ink.in_rows(22, 24), QRectF());  // the blank middle row
  EXPECT_EQ(ink.in_rows(23.9, 30), QRectF(10, 24, 6, 2));
  // A source part: the top two rows only.
  EXPECT_EQ(labels::shared::picture_ink_rows(img, QRectF(0, 0, 8, 4), QRectF(0, 0, 4, 2)).box(),
            QRectF(2, 0, 2, 2));
}

// Logos come as JPEGs (RGB32), PNGs with transparency (straight or
// premultiplied alpha), greys, palettes and one-bit pictures: each is read as
// it prints on white stock.
TEST(InkRowsOfPixels, EveryPictureFormatAsItPrintsOnWhite) {
  struct Case {
    const char* what;
    QImage::Format format;
    QColor ink;       // at (1, 0)
    bool dark;        // prints as ink
  };
  const std::vector<Case> cases = {
      {"rgb32 black", QImage::Format_RGB32, Qt::black, true},
      {"rgb32 light grey", QImage::Format_RGB32, QColor(200, 200, 200), false},
      {"argb32 opaque black", QImage::Format_ARGB32, Qt::black, true},
      {"argb32 black nearly clear", QImage::Format_ARGB32, QColor(0, 0, 0, 40), false},
      {"argb32 black half clear", QImage::Format_ARGB32, QColor(0, 0, 0, 200), true},
      {"premultiplied black nearly clear", QImage::Format_ARGB32_Premultiplied,
       QColor(0, 0, 0, 40), false},
      {"premultiplied black", QImage::Format_ARGB32_Premultiplied, Qt::black, true},
      {"grey8 dark", QImage::Format_Grayscale8, QColor(60, 60, 60), true},
      {"rgb888 black", QImage::Format_RGB888, Qt::black, true},
      {"indexed8 black", QImage::Format_Indexed8, Qt::black, true},
      {"mono black", QImage::Format_Mono, Qt::black, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage rgba(4, 2, QImage::Format_ARGB32);
    rgba.fill(Qt::transparent);  // clear pixels are the white stock
    rgba.setPixelColor(1, 0, c.ink);
    QImage img = c.format == QImage::Format_ARGB32 ? rgba : rgba.convertToFormat(c.format);
    if (c.format != QImage::Format_ARGB32 && c.format != QImage::Format_ARGB32_Premultiplied) {
      // Formats without alpha: the clear pixels made white.
      QImage flat(4, 2, QImage::Format_RGB32);
      flat.fill(Qt::white);
      QPainter(&flat).drawImage(0, 0, rgba);
      img = flat.convertToFormat(c.format);
    }
    const InkRows ink = labels::shared::picture_ink_rows(img, QRectF(0, 0, 4, 2));
    EXPECT_EQ(ink.box(), c.dark ? QRectF(1, 0, 1, 1) : QRectF());
  }
}

// A picture drawn again (the hidden canvas of every barcode) is measured
// again, not taken from an earlier label.
TEST(InkRowsOfPixels, APictureDrawnAgainIsMeasuredAgain) {
  QImage img(4, 2, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setPixel(0, 0, qRgb(0, 0, 0));
  EXPECT_EQ(labels::shared::picture_ink_rows(img, QRectF(0, 0, 4, 2)).box(), QRectF(0, 0, 1, 1));
  img.fill(Qt::white);
  img.setPixel(3, 1, qRgb(0, 0, 0));
  EXPECT_EQ(labels::shared::picture_ink_rows(img, QRectF(0, 0, 4, 2)).box(), QRectF(3, 1, 1, 1));
  // The same picture in another box: the same pixels, placed in that box.
  EXPECT_EQ(labels::shared::picture_ink_rows(img, QRectF(10, 10, 8, 4)).box(),
            QRectF(16, 12, 2, 2));
}

// ---- Logos give way: pasted smaller about the box's top-left corner, aspect
// kept, just enough; on the recorder a text's ink is its whole cell.

class LogoClearOf : public ::testing::Test {
 protected:
  // 400 x 100 px at 10 px a mm: 40 x 10 mm, taken whole (40 mm of source)
  // into a 40 x 10 box; ink in its top `ink_rows` rows, all across.
  QImage logo(int ink_rows) const {
    QImage img(400, 100, QImage::Format_RGB32);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, 400, ink_rows, Qt::black);
    return img;
  }
  // A text's cell as the recorder measures it, at (x, y), 10 pt.
  InkRows cell(double x, double y, const QString& t) {
    printer.set_font("Calibri", 10, false);
    return labels::shared::text_ink_rows(printer, x, y, t);
  }
  PrintOp pasted() const { return printer.of_kind(PrintOp::Picture).at(0); }
  // The start of the printer's dot that mm falls in, and the end of it.
  double dot_at(double mm) const {
    return std::floor(mm / printer.dot_mm() + 1e-6) * printer.dot_mm();
  }
  double dot_past(double mm) const {
    return std::ceil(mm / printer.dot_mm() - 1e-6) * printer.dot_mm();
  }

  testing_support::RecordingPrinter printer;
};

TEST_F(LogoClearOf, ScaledIntoTheRowsAboveALineBelowIt) {
  struct Case {
    const char* name;
    int ink_rows;   // of 100
    double line_y;  // a line under the whole logo, at x 5
  };
  const std::vector<Case> cases = {
      {"ink to its lowest row over a line at 8 mm", 100, 8},
      {"ink to 9 mm over a line at 8 mm", 90, 8},
      {"ink to 7 mm: clear of a line at 8 mm", 70, 8},
      {"ink to 7.9 mm: within the gap of a line at 8 mm", 79, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // By the dots each may darken, the logo's a dot more every way (it may
    // print a dot from its place): its foot ends a dot and 0.2 mm above the
    // dot the line's top falls in.
    const double d = printer.dot_mm();
    const double scale =
        std::min(1.0, (dot_at(dot_at(c.line_y) - 0.2) - d) / (c.ink_rows / 10.0));
    printer.ops.clear();
    const InkRows line = cell(5, c.line_y, "PALMILHA GEL");
    const InkRows ink = labels::shared::paste_logo_clear_of(printer, logo(c.ink_rows), 2, 0, 40,
                                                            10, 40, 50, {line});
    const PrintOp p = pasted();
    EXPECT_NEAR(p.x, 2, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
    EXPECT_NEAR(p.w / p.h, 4, 1e-12);
    EXPECT_EQ(p.source, QRectF(0, 0, 400, 100));
    EXPECT_NEAR(p.h / 10, scale, 1.0 / 2048);
    EXPECT_LE(p.h / 10, scale + 1e-12);
    EXPECT_FALSE(ink.meets(line, 0.2 - 1e-9));
    EXPECT_NEAR(ink.box().bottom(), dot_past(p.h * c.ink_rows / 100) + d, 1e-9);
  }
}

TEST_F(LogoClearOf, NarrowerForATextBesideItAndWholeWithoutTexts) {
  // A reference at x 32 in the logo's top rows: the logo's ink, taken a dot
  // wider, ends on a dot 0.2 mm short of the dot the reference starts in.
  const double d = printer.dot_mm();
  const InkRows beside = cell(32, 1, "123");
  const InkRows ink =
      labels::shared::paste_logo_clear_of(printer, logo(100), 2, 0, 40, 10, 40, 50, {beside});
  EXPECT_NEAR(pasted().w, dot_at(dot_at(32) - 0.2) - d - 2, 40.0 / 2048);
  EXPECT_NEAR(ink.box().right(), dot_past(pasted().x + pasted().w) + d, 1e-9);
  EXPECT_FALSE(ink.meets(beside, 0.2 - 1e-9));

  printer.ops.clear();
  labels::shared::paste_logo_clear_of(printer, logo(100), 2, 0, 40, 10, 40, 50, {});
  EXPECT_EQ(QRectF(pasted().x, pasted().y, pasted().w, pasted().h), QRectF(2, 0, 40, 10));

  printer.ops.clear();
  EXPECT_TRUE(labels::shared::paste_logo_clear_of(printer, QImage(), 2, 0, 40, 10, 40, 50, {beside})
                  .empty());
  EXPECT_TRUE(printer.of_kind(PrintOp::Picture).empty());
}

}  // namespace
