// Text drawn straight onto the device in printer dots, turned to read from
// bottom to top.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>

#include "platform/qt_print_surface.h"
#include "support/doubles.h"
#include "support/pdf_pages.h"

using testing_support::PrintOp;
using testing_support::RecordingPrinter;

namespace {

TEST(RotatedText, RecordedInDotsWithItsFontAndLeavesFontAndPositionAlone) {
  RecordingPrinter rec("p", 203);
  rec.set_font("Calibri", 9, true);
  rec.set_current_x(5);
  rec.set_current_y(7);
  rec.print_rotated_text_px(292, 303, " UC01 ", "Arial", -28, 4500);
  ASSERT_EQ(rec.ops.size(), 3u);
  EXPECT_EQ(rec.ops[0].kind, PrintOp::BeginDocument);
  EXPECT_EQ(rec.ops[1].kind, PrintOp::BeginPage);
  const PrintOp& op = rec.ops[2];
  EXPECT_EQ(op.kind, PrintOp::RotatedText);
  EXPECT_EQ(op.page, 1);
  EXPECT_EQ(op.x_px, 292);
  EXPECT_EQ(op.y_px, 303);
  EXPECT_EQ(op.text, " UC01 ");
  EXPECT_EQ(op.face, "Arial");
  EXPECT_EQ(op.height_px, -28);
  EXPECT_EQ(op.escapement_tenths, 4500);
  EXPECT_EQ(rec.font(), (platform::PrintFont{"Calibri", 9, true}));
  EXPECT_DOUBLE_EQ(rec.current_x(), 5);
  EXPECT_DOUBLE_EQ(rec.current_y(), 7);
}

TEST(RotatedText, StartsTheHeldBackPageLikeAnyDrawing) {
  RecordingPrinter rec;
  rec.print_text_at(0, 0, "a");
  rec.new_page();
  EXPECT_EQ(rec.of_kind(PrintOp::BeginPage).size(), 1u);
  rec.print_rotated_text_px(10, 10, "b", "Arial", -20, 900);
  EXPECT_EQ(rec.of_kind(PrintOp::BeginPage).size(), 2u);
  EXPECT_EQ(rec.of_kind(PrintOp::RotatedText)[0].page, 2);
}

TEST(RotatedText, TwipsPerPixelFollowTheResolution) {
  struct Case { int dpi; double tpp; };
  for (const Case& c : std::vector<Case>{{203, 1440.0 / 203}, {300, 4.8}, {600, 2.4},
                                         {0, 15}, {-1, 15}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_DOUBLE_EQ(RecordingPrinter("p", c.dpi).twips_per_pixel_y(), c.tpp);
  }
}

// The code is printed untrimmed: blanks after it, and the side bearing of its
// last glyph, leave no ink and take no room along its run.
TEST(RotatedText, TrailingBlanksTakeNoRoomAlongTheRun) {
  QTemporaryDir dir;
  auto surface = platform::QtPrintSurface::for_pdf(dir.filePath("turned.pdf"), 203);
  const QRectF code = surface->rotated_text_ink_px("UC0001", "Arial", -28);
  const QRectF padded = surface->rotated_text_ink_px("UC0001   ", "Arial", -28);
  ASSERT_FALSE(code.isEmpty());
  EXPECT_EQ(padded, code);
  const double room = code.right() + 0.5;
  EXPECT_EQ(surface->rotated_narrowing_within("UC0001   ", "Arial", -28, room, 100),
            (platform::RotatedScale{1, 1}));
  surface->kill_doc();
}

class RotatedTextPdf : public ::testing::TestWithParam<int> {};

// "MMMM" then dots: the capitals mark where the text starts, the dots (on the
// baseline) which side the letters' feet are on.
TEST_P(RotatedTextPdf, ReadsBottomToTopFromTheTopLeftOfItsFirstCell) {
  const int dpi = GetParam();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("turned.pdf");
  auto surface = platform::QtPrintSurface::for_pdf(pdf, dpi);
  surface->set_page_size_twips(9000, 2660);
  const int em = qRound(10.0 * dpi / 72);  // 10 pt in dots
  const int x = dpi / 2, y = dpi * 3 / 2;  // half an inch in, an inch and a half down
  surface->print_rotated_text_px(x, y, "MMMM..........", "Arial", -em, 4500);
  ASSERT_TRUE(surface->end_doc());

  const auto pages = testing_support::rasterise_pdf(pdf, dpi);
  ASSERT_EQ(pages.size(), 1u);
  const QImage& page = pages[0];
  const QRect all = testing_support::ink_box(page, page.rect());
  ASSERT_FALSE(all.isNull());
  // Right of x and above y, upright: a column one line wide.
  EXPECT_GE(all.left(), x - 1);
  EXPECT_LE(all.bottom(), y + 1);
  EXPECT_LE(all.right(), x + em * 1.3);
  EXPECT_GT(all.height(), 3 * all.width());

  // The capitals at the bottom, their height (about 0.72 em) across the page.
  const QRect capitals = testing_support::ink_box(page, QRect(0, y - em, page.width(), em));
  ASSERT_FALSE(capitals.isNull());
  EXPECT_NEAR(capitals.width(), 0.72 * em, 0.1 * em);
  // The dots at the top, against the right edge of the capitals: the feet of
  // the letters face right, their tops left.
  const QRect dots = testing_support::ink_box(page, QRect(0, all.top(), page.width(), em));
  ASSERT_FALSE(dots.isNull());
  EXPECT_LE(dots.width(), 0.2 * em);
  EXPECT_NEAR(dots.right(), capitals.right(), 2);
}

// What the surface measures is where the printer puts the ink, and a text
// condensed to some room, along its run and across it, ends there with its
// reference point unmoved: the letters' tops stay where they were, and the run
// still starts at it.
TEST_P(RotatedTextPdf, InkLandsWhereMeasuredAndCondensesAboutItsReferencePoint) {
  const int dpi = GetParam();
  const int em = qRound(10.0 * dpi / 72);
  const int x = dpi / 2, y = dpi * 3 / 2;
  const QString text = "UCQJ-0042";
  struct Case {
    const char* what;
    double run, across;  // the room's share of the text's own ink; 0: none given
  };
  const Case cases[] = {{"as it stands", 0, 0}, {"across", 0, 0.8}, {"along", 0.7, 0},
                        {"both", 0.6, 0.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << dpi << " dpi");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("turned.pdf");
    auto surface = platform::QtPrintSurface::for_pdf(pdf, dpi);
    surface->set_page_size_twips(9000, 2660);
    const QRectF ink = surface->rotated_text_ink_px(text, "Arial", -em);
    ASSERT_FALSE(ink.isEmpty());
    const double inf = std::numeric_limits<double>::infinity();
    const double run = c.run > 0 ? c.run * ink.right() : inf;
    const double across = c.across > 0 ? c.across * ink.bottom() : inf;
    const platform::RotatedScale scale =
        surface->print_rotated_text_within(x, y, text, "Arial", -em, 4500, run, across);
    // Condensed by its share of the ink, or a little more where a glyph
    // landing on a whole dot would still reach past its room.
    for (const auto& [got, share] : {std::pair{scale.run, c.run}, std::pair{scale.across, c.across}}) {
      if (share > 0) {
        EXPECT_LE(got, share + 1e-9);
        EXPECT_GE(got, share - 0.05);
      } else {
        EXPECT_EQ(got, 1.0);
      }
    }
    const QRectF landed = surface->rotated_text_ink_at(text, "Arial", -em, scale);
    EXPECT_LE(landed.right(), run + 1e-9);
    EXPECT_LE(landed.bottom(), across + 1e-9);
    ASSERT_TRUE(surface->end_doc());
    const auto pages = testing_support::rasterise_pdf(pdf, dpi);
    ASSERT_EQ(pages.size(), 1u);
    const QRect page_ink = testing_support::ink_box(pages[0], pages[0].rect());
    ASSERT_FALSE(page_ink.isNull());
    // Across the run, to the right of x: from the tops of the letters to the Q's tail.
    EXPECT_NEAR(page_ink.left(), x + landed.top(), 1.5);
    EXPECT_NEAR(page_ink.right() + 1, x + landed.bottom(), 1.5);
    // Up the page from y.
    EXPECT_NEAR(page_ink.bottom() + 1, y - landed.left(), 1.5);
    EXPECT_NEAR(page_ink.top(), y - landed.right(), 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, RotatedTextPdf, ::testing::Values(203, 300, 600));

}  // namespace
