#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/qt_print_surface.h"
#include "platform/text_fit.h"
#include "support/doubles.h"
#include "support/pdf_pages.h"

using testing_support::PrintOp;
using testing_support::RecordingPrinter;

namespace {

// The same small drawing on any surface: a solid square picture and a text.
void draw_sample(platform::PrintSurface& s) {
  s.set_page_size_twips(9000, 2660);  // 158.75 x 46.92 mm
  QImage black(8, 8, QImage::Format_Mono);
  black.setColor(0, qRgb(255, 255, 255));
  black.setColor(1, qRgb(0, 0, 0));
  black.fill(1);
  s.paint_picture(black, 20, 10, 10, 5);
  s.set_font_name("Liberation Sans");
  s.set_font_size(10);
  s.print_text_at(50, 20, "ABC");
  s.new_page();
  s.paint_picture(black, 100, 30, 4, 4);
  s.new_page();  // the document ends right after: no blank third page
  s.end_doc();
}

double ink_in(const QImage& page, const QRectF& box_mm, int dpi) {
  const double k = dpi / 25.4;
  const QRect r(qRound(box_mm.x() * k), qRound(box_mm.y() * k), qRound(box_mm.width() * k),
                qRound(box_mm.height() * k));
  int dark = 0, all = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x, ++all)
      if (qGray(page.pixel(x, y)) < 128) ++dark;
  return all ? double(dark) / all : 0;
}

TEST(RecordingPrinter, LogsPagesPositionsAndFonts) {
  RecordingPrinter rec;
  draw_sample(rec);
  const auto pics = rec.of_kind(PrintOp::Picture);
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_EQ(pics[0].page, 1);
  EXPECT_EQ(pics[1].page, 2);
  EXPECT_DOUBLE_EQ(pics[1].x, 100);
  const auto texts = rec.of_kind(PrintOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].font, (platform::PrintFont{"Liberation Sans", 10, false}));
  EXPECT_EQ(rec.of_kind(PrintOp::BeginPage).size(), 2u);
  EXPECT_EQ(rec.ops.back().kind, PrintOp::EndDocument);
}

TEST(PrintSurface, NothingDrawnPrintsNothing) {
  RecordingPrinter rec;
  rec.new_page();
  rec.end_doc();
  EXPECT_TRUE(rec.ops.empty());
}

TEST(PrintSurface, KillDocAbortsTheOpenDocument) {
  RecordingPrinter rec;
  rec.print_text_at(0, 0, "x");
  rec.kill_doc();
  EXPECT_EQ(rec.ops.back().kind, PrintOp::AbortDocument);
  EXPECT_FALSE(rec.document_open());
}

TEST(QtPrintSurface, PdfHasTheStockSizeAndInkWhereTheRecordingSaysIt) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  auto surface = platform::QtPrintSurface::for_pdf(pdf, 600);
  draw_sample(*surface);
  RecordingPrinter rec;
  draw_sample(rec);

  ASSERT_EQ(testing_support::pdf_page_sizes_mm(pdf).size(), 2u);
  const auto pages = testing_support::rasterise_pdf(pdf, 203);
  ASSERT_EQ(pages.size(), 2u);
  const auto pics = rec.of_kind(PrintOp::Picture);
  for (const PrintOp& p : pics) {
    const QRectF box(p.x, p.y, p.w, p.h);
    EXPECT_GT(ink_in(pages[p.page - 1], box.adjusted(0.3, 0.3, -0.3, -0.3), 203), 0.98);
    EXPECT_LT(ink_in(pages[p.page - 1], box.translated(p.w + 1, 0), 203), 0.01);
  }
  // The text's cell starts at its position: ink just below (50, 20), none above it.
  EXPECT_GT(ink_in(pages[0], QRectF(50, 20, 8, 4), 203), 0.05);
  EXPECT_LT(ink_in(pages[0], QRectF(50, 17, 8, 3), 203), 0.001);
}

// Every page has its stock's size to 0.01 mm, the fraction of a point a
// twip count gives included, and what is drawn at the top-left corner
// prints from the page's very first dot.
TEST(QtPrintSurface, PagesHaveTheirStocksExactSize) {
  const std::vector<std::vector<QSize>> documents = {
      {{9000, 2660}},                // box front: whole points
      {{9000, 1165}},                // hidden stock and test page: 58.25 pt
      {{9000, 1200}, {9000, 1200}},  // accessory
      {{12000, 8000}},               // tag
      {{9001, 1163}},                // odd twips: 450.05 x 58.15 pt
      {{9000, 1165}, {9000, 2660}},  // sizes change page by page
  };
  const double mm_per_twip = 25.4 / 1440;
  for (const auto& pages : documents) {
    SCOPED_TRACE(testing::Message() << pages.front().width() << " x " << pages.front().height()
                                    << " twips, " << pages.size() << " pages");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    {
      auto surface = platform::QtPrintSurface::for_pdf(pdf, 600);
      QImage black(1, 1, QImage::Format_Mono);
      black.setColor(0, qRgb(0, 0, 0));
      black.fill(0);
      for (const QSize& page : pages) {
        surface->set_page_size_twips(page.width(), page.height());
        surface->paint_picture(black, 0, 0, 4, 4);
        surface->new_page();
      }
      ASSERT_TRUE(surface->end_doc());
    }
    const auto sizes = testing_support::pdf_page_sizes_mm(pdf);
    ASSERT_EQ(sizes.size(), pages.size());
    // At 300 dpi a page drawn from a whole-point top a quarter point off
    // would start a dot late.
    const int dpi = 300;
    const auto rasters = testing_support::rasterise_pdf(pdf, dpi);
    ASSERT_EQ(rasters.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_NEAR(sizes[i].width(), pages[i].width() * mm_per_twip, 0.01);
      EXPECT_NEAR(sizes[i].height(), pages[i].height() * mm_per_twip, 0.01);
      // The 4 mm square fills the corner: dark from the first row and column.
      EXPECT_LT(qGray(rasters[i].pixel(0, 0)), 128);
      const int inside = qRound(3.9 * dpi / 25.4), outside = qRound(4.1 * dpi / 25.4);
      EXPECT_LT(qGray(rasters[i].pixel(inside, inside)), 128);
      EXPECT_GT(qGray(rasters[i].pixel(outside, outside)), 128);
    }
  }
}

}  // namespace

namespace {

TEST(PrintSurface, TextWithinAWidthIsNarrowedOnlyWhenWider) {
  // The recorder measures half an em a character: 10 pt is 1.764 mm each.
  const double ch = 10 * 25.4 / 72 / 2;
  struct Case {
    QString text;
    double max_mm, scale;
  };
  const std::vector<Case> cases = {{"ABC", 10, 1},
                                   {"ABCD", 4 * ch, 1},
                                   {"ABCDEFGH", 4 * ch, 0.5},
                                   {"AB", 0, 0},
                                   {"AB", -3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    RecordingPrinter rec;
    rec.set_font("Liberation Sans", 10, false);
    const double printed = rec.print_text_within(5, 6, c.text, c.max_mm);
    const auto texts = rec.of_kind(PrintOp::Text);
    ASSERT_EQ(texts.size(), c.scale > 0 ? 1u : 0u);
    if (c.scale > 0) {
      EXPECT_NEAR(texts[0].x_scale, c.scale, 1e-9);
      EXPECT_EQ(texts[0].x, 5);
      EXPECT_EQ(texts[0].y, 6);
    }
    EXPECT_NEAR(printed, rec.text_width_mm(c.text) * c.scale, 1e-9);
    EXPECT_NEAR(rec.current_x(), 5 + printed, 1e-9);
  }
}

TEST(PrintSurface, OfALongTextOnlyTheStartThatReachesItsRoomIsMeasuredAndPrinted) {
  // 1.764 mm a character: a room of 10 mm takes what measures 100 mm or less
  // condensed to a tenth, 56 characters.
  const QString start(56, QLatin1Char('A'));
  for (const QString& text : {start + QLatin1Char('B'), start + QString(1 << 20, QLatin1Char('B'))}) {
    SCOPED_TRACE(text.size());
    RecordingPrinter rec;
    rec.set_font("Liberation Sans", 10, false);
    const double printed = rec.print_text_within(5, 6, text, 10);
    ASSERT_EQ(rec.of_kind(PrintOp::Text).size(), 1u);
    const PrintOp op = rec.of_kind(PrintOp::Text)[0];
    EXPECT_LT(rec.measured_characters, 20 * start.size());

    RecordingPrinter alone;
    alone.set_font("Liberation Sans", 10, false);
    EXPECT_EQ(alone.print_text_within(5, 6, start, 10), printed);
    const PrintOp expected = alone.of_kind(PrintOp::Text)[0];
    EXPECT_EQ(op.text, expected.text);
    EXPECT_EQ(op.x_scale, expected.x_scale);
    EXPECT_GE(op.x_scale, platform::kNarrowestScale);
    EXPECT_EQ(rec.narrowing_within(5, 6, text, 10), op.x_scale);
  }
}

TEST(PrintSurface, OfALongTurnedTextOnlyTheStartThatReachesItsRunPrints) {
  // Half a character height a character: a run of 100 dots at a 20-dot
  // height takes 100 characters condensed to a tenth.
  const QString start(100, QLatin1Char('7'));
  RecordingPrinter rec;
  rec.print_rotated_text_within(10, 500, start + QString(1 << 20, QLatin1Char('8')), "Arial", -20,
                                900, 100, std::numeric_limits<double>::infinity());
  ASSERT_EQ(rec.of_kind(PrintOp::RotatedText).size(), 1u);
  const PrintOp op = rec.of_kind(PrintOp::RotatedText)[0];
  EXPECT_EQ(op.text, start);
  EXPECT_DOUBLE_EQ(op.x_scale, 0.1);
}

TEST(QtPrintSurface, NarrowedTextKeepsItsInkWithinItsWidthAndItsHeight) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  auto surface = platform::QtPrintSurface::for_pdf(pdf, 600);
  surface->set_page_size_twips(9000, 2660);
  surface->set_font("Franklin Gothic Medium", 30, true);
  const QString text = "8888888";
  ASSERT_GT(surface->text_width_mm(text), 30);
  surface->print_text_within(10, 5, text, 12);
  surface->print_text_at(10, 25, "8");
  ASSERT_TRUE(surface->end_doc());
  const auto pages = testing_support::rasterise_pdf(pdf, 203);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(ink_in(pages[0], QRectF(10, 5, 12, 12), 203), 0.1);
  EXPECT_LT(ink_in(pages[0], QRectF(22, 0, 30, 20), 203), 1e-9);
  EXPECT_LT(ink_in(pages[0], QRectF(0, 0, 10, 20), 203), 1e-9);
}

// A text's ink as measured before printing is the ink the page prints: on
// the page rendered back by poppler without smoothing, every dot of the text
// lies in the dots measured for its row, and the measure reaches at most a
// dot past the page's ink at either end (a dot the outline only grazes),
// wherever the text starts between two dots and condensed or not.
TEST(QtPrintSurface, ATextsInkRowsAreTheDotsItsGlyphsPrintOn) {
  const QString text = QString::fromUtf8("SANDÁLIA COURO LEGÍTIMO AV fi 12,90 ÇÃO 113");
  const struct {
    const char* name;
    double pt;
    bool bold;
    int dpi;
  } cases[] = {{"Franklin Gothic Medium", 6, false, 203}, {"Calibri", 20, true, 203},
               {"Franklin Gothic Medium", 7, true, 300}, {"ARIAL", 12, false, 600}};
  QTemporaryDir dir;
  for (const auto& c : cases) {
    for (const double x : {3.0, 3.037, 3.071, 3.1}) {
      for (const double scale : {1.0, 0.77}) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.pt << " pt at " << c.dpi
                                        << " dpi, x " << x << ", condensed to " << scale);
        const QString pdf = dir.filePath("out.pdf");
        auto surface = platform::QtPrintSurface::for_pdf(pdf, c.dpi);
        surface->set_page_size_twips(12000, 1000);
        surface->set_font(c.name, c.pt, c.bold);
        const double y = 2.03;
        const double room = surface->text_ink_rect_mm(text).right() * scale;
        const double factor = surface->narrowing_within(x, y, text, room);
        const platform::InkRows rows = surface->text_ink_rows_at(x, y, text, factor);
        surface->print_text_within(x, y, text, room);
        ASSERT_TRUE(surface->end_doc());
        const auto pages = testing_support::rasterise_pdf(pdf, c.dpi);
        ASSERT_EQ(pages.size(), 1u);
        const QImage& page = pages[0];
        const double dot = 25.4 / c.dpi;
        // Each page row's first and last dot of ink; -1 for none.
        std::vector<std::pair<int, int>> ink(static_cast<size_t>(page.height()), {-1, -1});
        for (int r = 0; r < page.height(); ++r)
          for (int d = 0; d < page.width(); ++d)
            if (qGray(page.pixel(d, r)) < 128)
              ink[r] = {ink[r].first < 0 ? d : ink[r].first, d};
        const auto measured = [&](int r) -> const platform::InkRows::Span* {
          const long i = std::lround(r - rows.top_mm / dot);
          if (i < 0 || i >= static_cast<long>(rows.rows.size())) return nullptr;
          const auto& s = rows.rows[static_cast<size_t>(i)];
          return s.blank() ? nullptr : &s;
        };
        for (int r = 0; r < page.height(); ++r) {
          const auto* s = measured(r);
          if (ink[r].first >= 0) {
            // Every dot the page inks was measured.
            ASSERT_NE(s, nullptr) << "row " << r << " has ink the measure has not";
            EXPECT_LE(s->left, ink[r].first * dot + 1e-9) << "row " << r;
            EXPECT_GE(s->right, (ink[r].second + 1) * dot - 1e-9) << "row " << r;
          }
          if (!s) continue;
          // And the measure goes no more than a dot past the page's ink,
          // across or down: it counts a dot the outline only grazes.
          int first = page.width(), last = -1;
          for (int n = std::max(0, r - 1); n <= std::min(page.height() - 1, r + 1); ++n) {
            if (ink[n].first < 0) continue;
            first = std::min(first, ink[n].first);
            last = std::max(last, ink[n].second);
          }
          ASSERT_GE(last, 0) << "row " << r << " measured with no ink near it";
          EXPECT_GE(s->left, (first - 1) * dot - 1e-9) << "row " << r;
          EXPECT_LE(s->right, (last + 2) * dot + 1e-9) << "row " << r;
        }
      }
    }
  }
}

}  // namespace
