// A text condensed to its room keeps to it on the page as printed: poppler
// renders each text in its own colour at the job's resolution
// (support/page_ink.h), and Ghostscript, as CUPS prints, places the rules.
// The room is where the layouts put 0.2 mm short of the label's edge, a
// barcode's quiet zone or a rule; a dot past it leaves less white than that.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/units.h"
#include "support/page_ink.h"
#include "support/pdf_pages.h"
#include "support/temp_folder.h"

namespace {

using testing_support::page_ink::Page;
using testing_support::page_ink::PageInkSurface;

// Texts whose rooms condense them, each from a start a few hundredths of a
// millimetre further right than the last, so that their ends fall anywhere
// between two dots.
struct Held {
  const char* font;
  double pt;
  bool bold;
  const char* text;
  double room_mm;
};
const Held kHeld[] = {
    {"Franklin Gothic Medium", 7, false, "PTHLWHJTU PIGSFSQJU M KE VEZIPCTOC DCTAUREEH YZVQO KOR", 37.5},
    {"Franklin Gothic Medium", 7, true, "HEBTOFJK TWSGSM HWG A MEMMDRWVXA WLL XWUDKAUG KJUYKOO", 37.5},
    {"Calibri", 22, true, "CRVF1M", 9},
    {"Arial", 44, false, "75321", 25.8},
};
constexpr int kStarts = 10;
constexpr double kStepMm = 0.013;

int last_dot(const Page& page, int t) {
  int last = INT_MIN;
  for (const QPoint& d : page.dots(t)) last = std::max(last, d.x());
  return last;
}

TEST(RoomOnPage, ATextHeldToItsRoomEndsWithinItOnThePage) {
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    testing_support::TempFolder folder;
    PageInkSurface pdf(folder.file("room.pdf"), dpi);
    pdf.set_page_size_twips(9000, 20000);
    double y = 1;
    for (const Held& h : kHeld) {
      pdf.set_font(h.font, h.pt, h.bold);
      for (int k = 0; k < kStarts; ++k, y += h.pt * 0.4) pdf.print_text_within(22.3 + k * kStepMm, y, h.text, h.room_mm);
    }
    const std::vector<Page> pages = pdf.rendered();
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    ASSERT_EQ(page.texts.size(), std::size(kHeld) * kStarts);
    for (size_t t = 0; t < page.texts.size(); ++t) {
      const Held& h = kHeld[t / kStarts];
      ASSERT_LT(page.texts[t].factor, 1) << page.texts[t].what;
      const double room_ends = page.texts[t].at_mm.x() + h.room_mm;
      const double ink_ends = (last_dot(page, static_cast<int>(t)) + 1) * page.dot_mm;
      EXPECT_LE(ink_ends, room_ends + 1e-6)
          << page.texts[t].what << ": its ink ends " << ink_ends - room_ends << " mm past its room";
    }
  }
}

// A turned text (up the page) condensed along its run and across it: its ink
// stays within max_run dots above its reference point and max_across dots
// right of it.
TEST(RoomOnPage, ATurnedTextHeldToItsRoomEndsWithinItOnThePage) {
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    testing_support::TempFolder folder;
    PageInkSurface pdf(folder.file("turned.pdf"), dpi);
    pdf.set_page_size_twips(9000, 9000);
    const int height = dpi == 203 ? 28 : 42;
    const char* const codes[] = {"GMOQQJCNAS-SNZFJ", "KKANKELURK4TXGAUDR3JYR0F", "HOMHOINA-O9GJDCJJJHR",
                                 "MS-QVK9YHFAH0W2YD"};
    struct Placed {
      int x, y;
      double run, across;
    };
    std::vector<Placed> placed;
    int x = 20;
    for (const char* code : codes) {
      for (int k = 0; k < 4; ++k, x += height + 10) {
        // Rooms of whole dots and tenths of one, as the layouts give them.
        const Placed p{x, 600, 200 + k * 7.3, height * 0.8 + k * 0.3};
        pdf.print_rotated_text_within(p.x, p.y, code, "Arial", -height, 900, p.run, p.across);
        placed.push_back(p);
      }
    }
    const std::vector<Page> pages = pdf.rendered();
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    ASSERT_EQ(page.texts.size(), placed.size());
    for (size_t t = 0; t < placed.size(); ++t) {
      int top = INT_MAX, right = INT_MIN;
      for (const QPoint& d : page.dots(static_cast<int>(t))) {
        top = std::min(top, d.y());
        right = std::max(right, d.x());
      }
      EXPECT_GE(top, placed[t].y - placed[t].run - 1e-6)
          << page.texts[t].what << ": its ink reaches " << placed[t].y - placed[t].run - top
          << " dots past its run";
      EXPECT_LE(right + 1, placed[t].x + placed[t].across + 1e-6)
          << page.texts[t].what << ": its ink reaches " << right + 1 - placed[t].x - placed[t].across
          << " dots past its room across";
    }
  }
}

// As the shipping label holds its texts: the room ends 0.2 mm short of the
// first dot of the rule on the right, since on the page as CUPS prints it
// Ghostscript darkens every dot the rule's box touches.
TEST(RoomOnPage, ATextHeldShortOfARuleKeepsItsWhiteFromTheRuleAsPrinted) {
  for (const int dpi : {203, 300}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    testing_support::TempFolder folder;
    const QString path = folder.file("rule.pdf");
    PageInkSurface pdf(path, dpi);
    pdf.set_page_size_twips(9000, 20000);
    pdf.set_font("Arial", 44, false);
    const double rule_mm = 45.5;  // the label's 43.3 mm from its 2.2 mm margin
    for (int k = 0; k < kStarts; ++k) {
      const double x = 19.2 + k * kStepMm, y = 2 + 18 * k;
      pdf.fill_box(rule_mm + k * kStepMm, y - 1, rule_mm + 0.3 + k * kStepMm, y + 17);
      const double rule_dot = platform::dot_start_mm(rule_mm + k * kStepMm, pdf.dot_mm());
      pdf.print_text_within(x, y, "75321", rule_dot - 0.2 - x);
    }
    const std::vector<Page> pages = pdf.rendered();
    const std::vector<QImage> printed =
        testing_support::rasterise_pdf(path, dpi, testing_support::Rasteriser::Ghostscript);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(printed.size(), 1u);
    const Page& page = pages[0];
    for (int t = 0; t < kStarts; ++t) {
      // The rule's first dark dot as printed, half a millimetre above the
      // text's cell: it runs straight down past the text.
      const double k = dpi / 25.4;
      const int row = static_cast<int>((2 + 18 * t - 0.5) * k);
      int rule = static_cast<int>((rule_mm - 2) * k);
      while (rule < printed[0].width() && qGray(printed[0].pixel(rule, row)) >= 128) ++rule;
      ASSERT_LT(rule, printed[0].width()) << page.texts[t].what;
      const int last = last_dot(page, t);
      EXPECT_GE((rule - last - 1) * page.dot_mm, 0.2 - 1e-9)
          << page.texts[t].what << ": " << rule - last - 1 << " white dots before the rule";
    }
  }
}

}  // namespace
