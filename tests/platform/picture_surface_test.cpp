/*
 * Tests a drawing surface sized in twips that keeps a pixel image at 15 twips a pixel. It covers
 * rounding of size to whole pixels, a scale mode that makes coordinates and text measures twips or
 * pixels, one-pixel lines that stop short of their end, erasing, freezing the drawing into a
 * separate picture, and text drawn without grey edges, optionally condensed to a width. Nothing
 * drawn stays unless set_keeps_drawing(true) was called, so most tests build their surface with
 * drawing_surface.
 */
#include "platform/picture_surface.h"

#include <gtest/gtest.h>

using platform::PictureSurface;
using platform::ScaleMode;

namespace {

// Masks off alpha and counts every pixel that is not pure white, so grey edge pixels count as ink
// too.
int dark_pixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// Alpha is ignored; any other colour, such as a grey from smoothing, fails at once, and an empty
// image passes.
bool only_black_and_white(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      if (c != 0 && c != 0xFFFFFF) return false;
    }
  return true;
}

// A white surface in pixels that keeps its drawing.
PictureSurface drawing_surface(int w_px, int h_px) {
  // At 15 twips a pixel, w_px * 15 twips gives exactly w_px pixels; for example, 10 becomes 150
  // twips and then 10 pixels.
  PictureSurface s(w_px * 15.0, h_px * 15.0);
  s.set_keeps_drawing(true);
  // Pixel mode lets the tests pass pixel coordinates to line and set_current_xy.
  s.set_scale_mode(ScaleMode::Pixels);
  return s;
}

// ---- Size -------------------------------------------------------------------------

TEST(PictureSurface, TwipsBecomeWholeScreenPixels) {
  struct Case {
    double w_twips, h_twips;
    int w_px, h_px;
  };
  // Pixels are rounded to the nearest whole pixel: 2112 / 15 = 140.8 gives 141, 7 / 15 ≈ 0.47
  // gives 0, and 8 / 15 ≈ 0.53 gives 1.
  const Case cases[] = {
      {4095, 1935, 273, 129},  // Picture1
      {2112, 405, 141, 27},    // EAN-13 at factor 1.1: 140.8 pixels
      {1695, 450, 113, 30},
      {7, 8, 0, 1},
      {-30, 150, 0, 10},       // a negative size counts as none
  };
  for (const Case& c : cases) {
    PictureSurface s(c.w_twips, c.h_twips);
    EXPECT_EQ(s.width_px(), c.w_px) << c.w_twips;
    EXPECT_EQ(s.height_px(), c.h_px) << c.h_twips;
  }
  EXPECT_EQ(PictureSurface::twips_per_pixel_x(), 15);
  EXPECT_EQ(PictureSurface::twips_per_pixel_y(), 15);
  // A negative width is stored as 0 twips, not only shown as 0 pixels.
  EXPECT_EQ(PictureSurface(-30, 150).width_twips(), 0);
}

TEST(PictureSurface, ScaleWidthFollowsTheScaleMode) {
  PictureSurface s(2112, 405);
  // In twips mode the scale width is the whole pixel width times 15, 2115, not the 2112 twips that
  // were asked for.
  EXPECT_EQ(s.scale_width(), 141 * 15);
  s.set_scale_mode(ScaleMode::Pixels);
  EXPECT_EQ(s.scale_width(), 141);
  EXPECT_EQ(s.scale_height(), 27);
}

TEST(PictureSurface, ResizingKeepsTheDrawingThatStillFits) {
  PictureSurface s = drawing_surface(10, 10);
  s.line(2, 0, 2, 10, platform::kBlack);
  s.line(8, 0, 8, 10, platform::kBlack);
  // Narrowing to 5 pixels drops column 8 for good, so widening to 20 afterwards leaves only the
  // column 2 line, which is 10 pixels.
  s.set_width_twips(5 * 15);
  s.set_size_twips(20 * 15, 12 * 15);
  const QImage& image = s.image();
  ASSERT_EQ(image.size(), QSize(20, 12));
  EXPECT_EQ(image.pixel(2, 9), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(8, 9), qRgb(255, 255, 255));  // cut off by the narrower size
  EXPECT_EQ(dark_pixels(image), 10);
  // 96 dpi is 96 / 0.0254 ≈ 3779.5 dots per metre, which rounds to 3780.
  EXPECT_EQ(image.dotsPerMeterX(), 3780);  // 96 dpi
}

// ---- Drawing ----------------------------------------------------------------------

TEST(PictureSurface, LinesAreOnePixelWideAndStopBeforeTheirEnd) {
  struct Case {
    double x1, y1, x2, y2;
    std::vector<QPoint> painted;
  };
  // The end point is never painted: (3,1) to (3,4) inks rows 1 to 3 only. The last case starts at
  // y = -5, and only rows 0 and 1 fall inside the image.
  const Case cases[] = {
      {3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
      {1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {3, 3, 3, 3, {}},                        // no length, nothing painted
      {6, -5, 6, 2, {{6, 0}, {6, 1}}},         // clipped at the edge
  };
  for (const Case& c : cases) {
    PictureSurface s = drawing_surface(8, 6);
    s.line(c.x1, c.y1, c.x2, c.y2, platform::kBlack);
    EXPECT_EQ(dark_pixels(s.image()), static_cast<int>(c.painted.size()));
    for (const QPoint p : c.painted) EXPECT_EQ(s.image().pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  }
}

TEST(PictureSurface, TwipCoordinatesMapToPixels) {
  PictureSurface s(8 * 15, 6 * 15);
  s.set_keeps_drawing(true);
  // In twips, x = 30 is column 2 and y = 45 is row 3, the end, which is left out.
  s.line(30, 0, 30, 45, platform::kBlack);  // column 2, rows 0 to 2
  EXPECT_EQ(dark_pixels(s.image()), 3);
  EXPECT_EQ(s.image().pixel(2, 2), qRgb(0, 0, 0));
}

TEST(PictureSurface, FarOffLinesDoNotHang) {
  PictureSurface s = drawing_surface(8, 6);
  // The line spans 2e12 pixels yet must return and paint exactly the 8 pixels of row 3.
  s.line(-1e12, 3, 1e12, 3, platform::kBlack);
  EXPECT_EQ(dark_pixels(s.image()), 8);
}

TEST(PictureSurface, DrawingIsDiscardedWhileNotKept) {
  PictureSurface s(8 * 15, 6 * 15);
  // Without keeps_drawing, neither the line nor the text leaves ink.
  s.line(0, 0, 60, 60, platform::kBlack);
  s.print_text(QStringLiteral("X"));
  EXPECT_EQ(dark_pixels(s.image()), 0);
}

TEST(PictureSurface, BackgroundColourAndClsEraseTheDrawing) {
  PictureSurface s = drawing_surface(8, 6);
  s.line(0, 0, 8, 6, platform::kBlack);
  s.set_current_xy(4, 4);
  // A new back colour refills the whole image, over the line as well, from one corner to the
  // other.
  s.set_back_color(qRgb(255, 0, 0));
  EXPECT_EQ(s.image().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(s.image().pixel(7, 5), qRgb(255, 0, 0));
  s.set_back_color(platform::kWhite);
  s.line(0, 0, 8, 6, platform::kBlack);
  s.set_current_xy(4, 4);
  // cls erases the drawing and also moves the current position back to (0, 0).
  s.cls();
  EXPECT_EQ(dark_pixels(s.image()), 0);
  EXPECT_EQ(s.current_x(), 0);
  EXPECT_EQ(s.current_y(), 0);
}

TEST(PictureSurface, FreezingCopiesTheDrawingIntoThePicture) {
  PictureSurface s = drawing_surface(8, 6);
  EXPECT_FALSE(s.has_picture());
  s.line(1, 0, 1, 6, platform::kBlack);
  s.freeze();
  ASSERT_TRUE(s.has_picture());
  // freeze copies the image; the line drawn next at column 5 reaches only the image, so the
  // picture keeps 6 dark pixels and the image ends with 12.
  EXPECT_EQ(s.picture(), s.image());
  s.line(5, 0, 5, 6, platform::kBlack);  // later drawing leaves the picture alone
  EXPECT_EQ(dark_pixels(s.picture()), 6);
  s.clear_picture();
  EXPECT_FALSE(s.has_picture());
  EXPECT_EQ(dark_pixels(s.image()), 12);
}

TEST(PictureSurface, ReplacingTheImageResizesToIt) {
  PictureSurface s(8 * 15, 6 * 15);
  // A 3 × 5 pixel image gives a size of 45 × 75 twips. Its contents start unset, and cls whitens
  // them.
  s.set_image(QImage(3, 5, QImage::Format_RGB16));
  EXPECT_EQ(s.width_twips(), 45);
  EXPECT_EQ(s.height_twips(), 75);
  s.set_keeps_drawing(true);
  s.cls();
  EXPECT_EQ(dark_pixels(s.image()), 0);
}

// ---- Text ---------------------------------------------------------------------------

TEST(PictureSurface, TextIsDrawnInTheFontWithoutGreyEdges) {
  PictureSurface s(1695, 855);  // pictureReferencia
  s.set_keeps_drawing(true);
  s.set_font(QStringLiteral("Arial"), 40, true);
  EXPECT_EQ(s.font_name(), QStringLiteral("Arial"));
  EXPECT_EQ(s.font_size_pt(), 40);
  EXPECT_TRUE(s.font_bold());
  // 40 pt at 96 dpi is 40 * 96 / 72 ≈ 53.3 pixels, which becomes a pixel size of 53.
  EXPECT_EQ(s.font().pixelSize(), 53);  // 40 pt on a 96-dpi screen
  s.set_current_xy(0, 0);
  s.print_text(QStringLiteral("123"));
  EXPECT_GT(dark_pixels(s.image()), 100);
  // Glyphs are drawn without smoothing, so no pixel is grey.
  EXPECT_TRUE(only_black_and_white(s.image()));
  // Printing moves to the start of the next line.
  EXPECT_EQ(s.current_x(), 0);
  EXPECT_EQ(s.current_y(), s.text_height(QStringLiteral("123")));
}

TEST(PictureSurface, ALongTextWithinARoomDrawsWhatItsStartDraws) {
  // The size picture of a size a megabyte long draws what the same size cut
  // to its first thousand characters draws: far more than can reach 300
  // pixels condensed to a tenth.
  QString size;
  while (size.size() < (1 << 20)) size += QStringLiteral("33/34 ");
  // Each call builds a fresh surface, so the two images differ only through the text they were
  // given.
  const auto drawn = [](const QString& text) {
    PictureSurface s = drawing_surface(153, 145);  // pictureNumero
    s.set_font(QStringLiteral("Arial"), 38, true);
    s.set_current_xy(0, 0);
    s.print_text_within(text, 300);
    return s.image();
  };
  const QImage whole = drawn(size);
  EXPECT_GT(dark_pixels(whole), 100);
  // Identical images show that characters past the first thousand change nothing drawn.
  EXPECT_EQ(whole, drawn(size.left(1000)));
}

TEST(PictureSurface, TextPositionIsTheTopLeftOfTheCell) {
  PictureSurface s = drawing_surface(200, 100);
  s.set_font(QStringLiteral("Arial"), 20, false);
  s.set_current_xy(50, 40);
  s.print_text(QStringLiteral("H"));
  const QImage& image = s.image();
  // Both start at the image's far edge, so the minimums end on the topmost and leftmost ink.
  int top = image.height(), left = image.width();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        top = std::min(top, y);
        left = std::min(left, x);
      }
  EXPECT_GE(left, 50);
  // Allows for the glyph's left side bearing within 6 pixels of x = 50.
  EXPECT_LT(left, 50 + 6);
  EXPECT_GE(top, 40);
  // Ink begins in the upper half of the cell, so y is the cell's top and not the baseline.
  EXPECT_LT(top, 40 + s.text_height(QStringLiteral("H")) / 2);
}

TEST(PictureSurface, TextMeasuresFollowTheScaleMode) {
  PictureSurface s(3000, 1500);
  s.set_font(QStringLiteral("Arial"), 12, false);
  const double width_twips = s.text_width(QStringLiteral("4500"));
  const double height_twips = s.text_height(QStringLiteral("4500"));
  s.set_scale_mode(ScaleMode::Pixels);
  EXPECT_GT(s.text_width(QStringLiteral("4500")), 0);
  // Equality is exact: a twips measure is precisely 15 times the pixel measure.
  EXPECT_EQ(width_twips, 15 * s.text_width(QStringLiteral("4500")));
  EXPECT_EQ(height_twips, 15 * s.text_height(QStringLiteral("4500")));
  s.set_font(QStringLiteral("Arial"), 12, true);
  EXPECT_GE(s.text_width(QStringLiteral("4500")), width_twips / 15);
}

}  // namespace

namespace {

// Columns from the first to the last dark pixel, and rows likewise.
QRect ink_box(const QImage& image) {
  // A null QRect united with a one-pixel rect becomes that rect, so the box grows over every dark
  // pixel and stays null when there is none.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(PictureSurface, TextWithinAWidthIsNarrowedToItAndKeepsItsHeight) {
  struct Case {
    QString text;
    int max_px;
    bool fits;
  };
  for (const Case& c : std::vector<Case>{
           {"1", 80, true}, {"888", 80, false}, {"WWWWWW", 80, false}, {"000", 20, false}}) {
    SCOPED_TRACE(c.text.toStdString());
    PictureSurface free = drawing_surface(400, 80), fitted = drawing_surface(400, 80);
    free.set_font(QStringLiteral("Arial"), 40, true);
    fitted.set_font(QStringLiteral("Arial"), 40, true);
    free.set_current_xy(10, 0);
    fitted.set_current_xy(10, 0);
    free.print_text(c.text);
    fitted.print_text_within(c.text, c.max_px);
    const QRect natural = ink_box(free.image()), narrowed = ink_box(fitted.image());
    EXPECT_GE(narrowed.left(), 10);
    EXPECT_LT(narrowed.right(), 10 + c.max_px);
    // Condensed glyphs may round a row differently.
    EXPECT_NEAR(narrowed.top(), natural.top(), 1);
    EXPECT_NEAR(narrowed.bottom(), natural.bottom(), 1);
    // The fitted image matches the free one exactly when the text already fits, so text is
    // condensed only when it is wider than the room.
    EXPECT_EQ(fitted.image() == free.image(), c.fits);
    // Condensing leaves the move to the next line unchanged.
    EXPECT_EQ(fitted.current_y(), free.current_y());
  }
}

TEST(PictureSurface, TextWithNoRoomDrawsNothing) {
  PictureSurface s = drawing_surface(100, 60);
  s.set_font(QStringLiteral("Arial"), 20, true);
  // With a room of 0 pixels, nothing is drawn.
  s.print_text_within(QStringLiteral("12"), 0);
  EXPECT_EQ(dark_pixels(s.image()), 0);
}

}  // namespace
