// Every barcode layout, fed generated items and printed through the Qt PDF
// backend at label-printer resolutions, read back from the page as printed:
// each symbol reads back as its data, its quiet zones hold no ink, no text's
// ink touches another element's, no picture lands on another's ink, nothing
// leaves its label, and a text that gave way keeps 0.2 mm of white from what
// it gave way to.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt_print_surface.h"
#include "support/ink_check.h"
#include "support/sweep_layouts.h"
#include "support/temp_folder.h"

namespace {

using testing_support::page_ink::PageInkSurface;
using testing_support::sweep::InkFinding;
using testing_support::sweep::InkSurface;

// The check itself: each kind of collision on a label drawn by hand is found
// and named, and a label whose elements keep apart has none.
TEST(InkCheck, FindsEachKindOfCollisionAndNothingOnACleanLabel) {
  struct Case {
    const char* name;
    double text_x, text_y;  // a 12 pt text, beside a rule at (10..30, 5..8) mm and "REF" at (30, 12)
    const char* expected;   // what the text is found over; empty: nothing found
  };
  const Case cases[] = {
      {"apart", 2, 12, nullptr},
      {"over the rule", 12, 4, "rule"},
      {"over another text", 26, 12, "text \"REF\""},
      {"past the label's right edge", 36, 20, ""},
      {"off the page's bottom", 2, 33, ""},
      {"off the page's left edge", -3, 12, ""},
      {"in the quiet zone", 2, 26, "quiet zone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder folder;
    PageInkSurface pdf(folder.file("ink.pdf"), 203, testing_support::sweep::ink_reading(203));
    InkSurface ink(pdf, {{0, 0}});
    ink.set_page_size_twips(2268, 2041);  // 40 x 36 mm
    ink.fill_box(10, 5, 30, 8);
    ink.set_font("Calibri", 12, true);
    ink.print_text_at(30, 12, "REF");
    ink.print_text_at(c.text_x, c.text_y, "HWMH");
    ASSERT_TRUE(ink.read_back());
    ASSERT_EQ(ink.pages().size(), 1u);
    const int m = ink.margin_dots(), dots = 40 * 203 * 10 / 254;
    const QRect label(m, m, dots, 36 * 203 * 10 / 254);
    const QRect quiet(m, m + 26 * 8, dots / 2, 30);  // beside some bars, below the texts above
    const std::vector<InkFinding> found =
        check_ink(ink.pages()[0], {label}, {{"the quiet zone before the bars", quiet}});
    if (!c.expected) {
      EXPECT_TRUE(found.empty()) << found.front().first << " / " << found.front().second;
      continue;
    }
    // Two texts are named in drawing order; any other finding names the text first.
    const bool named = std::any_of(found.begin(), found.end(), [&](const InkFinding& f) {
      const bool text_first = f.first.find("\"HWMH\"") != std::string::npos;
      const std::string& other = text_first ? f.second : f.first;
      return f.dots > 0 && (text_first || f.second.find("\"HWMH\"") != std::string::npos) &&
             (*c.expected ? other.find(c.expected) != std::string::npos : other.empty());
    });
    EXPECT_TRUE(named) << found.size() << " findings";
  }
}

// What lies beyond a text on the rendered page, and the white between: a
// rule right of it at several gaps, or nothing within reach.
TEST(PageInk, NearestBeyondFindsTheInkRightOfAText) {
  struct Case {
    double gap_mm;  // from the text's ink to the rule
    bool found;
  };
  for (const Case c : {Case{0.3, true}, Case{0.7, true}, Case{1.5, false}}) {
    SCOPED_TRACE(testing::Message() << c.gap_mm << " mm");
    testing_support::TempFolder folder;
    PageInkSurface pdf(folder.file("beyond.pdf"), 203);
    pdf.set_page_size_twips(2268, 1165);
    pdf.set_font("Calibri", 12, true);
    const double ink_right = pdf.text_ink_rect_mm("HH").right() + 2;
    pdf.print_text_at(2, 5, "HH");
    pdf.fill_box(ink_right + c.gap_mm, 2, ink_right + c.gap_mm + 1, 15);
    const auto pages = pdf.rendered();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    const auto b = testing_support::page_ink::nearest_beyond(
        page, page.dots(0), [&](int x, int y) { return page.at(x, y) == 0 ? -1 : page.at(x, y); }, 1,
        false);
    if (!c.found) {
      EXPECT_EQ(b.whose, testing_support::page_ink::Page::kBlank);
      continue;
    }
    EXPECT_EQ(b.whose, testing_support::page_ink::Page::kShape);
    EXPECT_NEAR(b.white_mm, c.gap_mm, 2 * page.dot_mm);
  }
}

using testing_support::sweep::Layout;

class LabelSweep : public ::testing::TestWithParam<int> {};

// Two runs of every leading digit of references and prices; the bench sweeps
// thousands.
constexpr int kLabels = 20;

// With the sweep's own margins and with calibrated ones.
TEST_P(LabelSweep, EveryLabelReadsAndNoInkOverlaps) {
  const int dpi = GetParam();
  for (const bool calibrated : {false, true}) {
    for (const Layout& layout : testing_support::sweep::all_layouts()) {
      SCOPED_TRACE(testing::Message() << layout.name << " at " << dpi << " dpi, "
                                      << (calibrated ? "calibrated" : "default") << " margins");
      const auto report = testing_support::sweep::run_sweep(
          layout.batch, dpi, kLabels, 1100 + dpi,
          calibrated ? testing_support::sweep::calibrated(layout.geometry) : layout.geometry);
      EXPECT_EQ(report.labels, kLabels);
      for (const auto& f : report.failures)
        ADD_FAILURE() << "label " << f.index << ": " << f.expected << " read as \"" << f.decoded
                      << "\", " << f.quiet_zone_dots << " dots in the quiet zones";
      for (const auto& p : report.problems) ADD_FAILURE() << p;
      // The first collisions in full, to find each case again; the count says the rest.
      constexpr size_t kShown = 20;
      for (size_t i = 0; i < std::min(kShown, report.collisions.size()); ++i)
        ADD_FAILURE() << testing_support::sweep::describe(report.collisions[i]);
      EXPECT_EQ(report.collision_free, report.labels)
          << report.collisions.size() << " collisions or ink outside the label";
      EXPECT_EQ(report.stray_dots, 0) << "dots outside the labels";
      for (const auto& g : report.too_near())
        ADD_FAILURE() << "nearer than 0.2 mm: " << testing_support::sweep::describe(g);
      // Texts do give way: the check has something to judge.
      EXPECT_FALSE(report.gave_way.empty());
      EXPECT_TRUE(report.all_good());
      // Ordinary data print at full width, but where the layout's own places
      // condense them (named in sweep_layouts.cpp).
      const auto ordinary = report.ordinary_texts();
      EXPECT_GT(ordinary.labels, 0);
      for (const auto& t : ordinary.condensed)
        ADD_FAILURE() << "label " << t.index << " [" << t.item << "]: " << t.what
                      << " condensed by " << t.factor;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, LabelSweep, ::testing::Values(203, 300));

}  // namespace
