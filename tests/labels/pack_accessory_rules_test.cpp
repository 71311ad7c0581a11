// The pack-accessory label's rules that need no page: the volume text, the
// description wrap, the place of the turned code text and the height of the
// standing barcode.
#include <gtest/gtest.h>

#include <cmath>

#include "barcodes/barcode_error.h"
#include "labels/box_front/pack_accessory.h"
#include "labels/shared/barcode_paste.h"

namespace {

using labels::box_front::CodeUCBoxes;
using labels::box_front::PixelPoint;

// ---- Volume text.

TEST(PackVolumeText, PaddedToTheLengthOfTheTotalFromTwoToFourCharacters) {
  struct Case { QString N; int n; QString text; };
  const std::vector<Case> cases = {
      {"1", 1, " 1/1"},          {"9", 3, " 3/9"},
      {"10", 3, "03/10"},        {"10", 10, "10/10"},
      {"100", 7, "007/100"},     {"1000", 5, "0005/1000"},
      {"12345", 5, " 5/12345"},  {"12345", 12345, " 12345/12345"},
      {"10", 123, "123/10"},     // wider than N: every digit kept
      {"10", -3, "-03/10"},      {"9", -3, "-3/9"},  // the sign takes the blank's place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " of " << c.N.toStdString());
    EXPECT_EQ(labels::box_front::volume_text(c.n, c.N), c.text);
  }
}

// ---- Description wrap: one millimetre per character, blanks included.

double one_mm_per_char(const QString& t) { return t.size(); }

TEST(PackDescriptionWrap, EveryWordKeptOnAsManyLinesAsItTakes) {
  struct Case {
    const char* what;
    QString text;
    double width;
    QStringList lines;
  };
  const std::vector<Case> cases = {
      {"line exactly the width, trailing blank included", "ABCD EFGH", 10, {"ABCD EFGH "}},
      {"one character more breaks before the word", "ABCD EFGHI", 10, {"ABCD ", "EFGHI "}},
      {"two blanks keep an empty word", "AB  CD", 10, {"AB  CD "}},
      {"leading blank", " AB", 10, {" AB "}},
      {"seven lines, none dropped",
       "AAAAAAAA BBBBBBBB CCCCCCCC DDDDDDDD EEEEEEEE FFFFFFFF GGGGGGGG", 10,
       {"AAAAAAAA ", "BBBBBBBB ", "CCCCCCCC ", "DDDDDDDD ", "EEEEEEEE ", "FFFFFFFF ", "GGGGGGGG "}},
      {"a word wider than the line goes alone", "AB CDEFGHIJKLMN OP", 10,
       {"AB ", "CDEFGHIJKLMN ", "OP "}},
      {"an over-wide word alone", "CDEFGHIJKLMNOP", 10, {"CDEFGHIJKLMNOP "}},
      {"over-wide words only", "AAAAAAAAAAAA BBBBBBBBBBBB", 10, {"AAAAAAAAAAAA ", "BBBBBBBBBBBB "}},
      {"a wider line takes more words", "AAAA BBBB CCCC DDDD", 10.5, {"AAAA BBBB ", "CCCC DDDD "}},
      {"empty description", "", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(labels::box_front::wrap_description(c.text, c.width, one_mm_per_char), c.lines);
  }
}

// The rows above "PACK: n" hold four lines. A description that needs more
// is condensed, all its lines by one factor, as little as makes it fit: the
// factor is the width over that of the narrowest wrap of four lines. Below
// the floor it does not fit at all.
TEST(PackDescriptionFit, FourRowsCondensedByOneFactorDownToTheFloor) {
  struct Case {
    const char* what;
    QString text;
    std::int16_t width;
    QStringList lines;  // empty with scale 0: does not fit
    double scale;
  };
  const QString eight = "AAAAAAAA BBBBBBBB CCCCCCCC DDDDDDDD";
  const QString seven_two_a_line = "AAAAA BBBBB CCCCC DDDDD EEEEE FFFFF GGGGG";
  // Eight words that go two a line at 24 (11 characters) or 26 (12).
  QString eleven, twelve;
  for (char l : QByteArray("ABCDEFGH")) {
    eleven += QString(11, QChar(l)) + " ";
    twelve += QString(12, QChar(l)) + " ";
  }
  eleven.chop(1);
  twelve.chop(1);
  const std::vector<Case> cases = {
      {"four lines as they stand", eight, 10,
       {"AAAAAAAA ", "BBBBBBBB ", "CCCCCCCC ", "DDDDDDDD "}, 1},
      {"two words a line as they stand", seven_two_a_line, 12,
       {"AAAAA BBBBB ", "CCCCC DDDDD ", "EEEEE FFFFF ", "GGGGG "}, 1},
      {"seven lines: two words a line at 12 of 10", seven_two_a_line, 10,
       {"AAAAA BBBBB ", "CCCCC DDDDD ", "EEEEE FFFFF ", "GGGGG "}, 10.0 / 12},
      {"five lines: three at 18 of 12", eight + " EEEEEEEE", 12,
       {"AAAAAAAA BBBBBBBB ", "CCCCCCCC DDDDDDDD ", "EEEEEEEE "}, 12.0 / 18},
      {"near the floor: 15 of 24", eleven, 15,
       {eleven.left(24), eleven.mid(24, 24), eleven.mid(48, 24), eleven.mid(72) + " "}, 15.0 / 24},
      {"past the floor: 15 of 26", twelve, 15, {}, 0},
      {"five lines two words a line: three a line is past the floor",
       eight + " EEEEEEEE FFFFFFFF GGGGGGGG HHHHHHHH IIIIIIII", 10, {}, 0},
      // A word wider than the line: every line condensed by the factor that
      // brings the word to the width, as for a description of many lines.
      {"a word wider than the line: 12 of 10", "AB CDEFGHIJKLM", 10, {"AB ", "CDEFGHIJKLM "},
       10.0 / 12},
      {"a word wider than the line among four: 16 of 10", "AAAA BBBB CCCC DDDDDDDDDDDDDDD", 10,
       {"AAAA BBBB CCCC ", "DDDDDDDDDDDDDDD "}, 10.0 / 16},
      {"a word past the floor: 18 of 10", "AB CDEFGHIJKLMNOPQRS", 10, {}, 0},
      {"a word alone past the floor: 27 of 15", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 15, {}, 0},
      {"width 0 is 25", "AAAAAAAAAAAA BBBBBBBBBBB", 0, {"AAAAAAAAAAAA BBBBBBBBBBB "}, 1},
      {"negative width is 25", "AAAAAAAAAAAA BBBBBBBBBBB", -5, {"AAAAAAAAAAAA BBBBBBBBBBB "}, 1},
      {"the same at 24", "AAAAAAAAAAAA BBBBBBBBBBB", 24, {"AAAAAAAAAAAA ", "BBBBBBBBBBB "}, 1},
      {"empty description", "", 25, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fitted = labels::box_front::fit_description(c.text, c.width, one_mm_per_char);
    if (c.scale == 0) {
      EXPECT_FALSE(fitted.has_value());
      continue;
    }
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->lines, c.lines);
    EXPECT_NEAR(fitted->scale, c.scale, 1e-4);
    EXPECT_GE(fitted->scale, labels::box_front::kDescriptionFloor);
  }
}

// ---- Place of the turned code text, printer dots.

struct Boxes {
  QString txtx1, txtx2, txty1, txt190, txt190a;
  bool operator==(const Boxes&) const = default;
};

PixelPoint position(float mx, float my, std::int16_t col, bool pdf, bool log, Boxes& b,
                    int dpi = 203) {
  return labels::box_front::code_uc_position(mx, my, col, pdf, log,
                                             CodeUCBoxes{b.txtx1, b.txtx2, b.txty1, b.txt190, b.txt190a},
                                             dpi);
}

TEST(PackCodeUCPosition, ByColumnOptionAndBoxes) {
  struct Case {
    const char* what;
    float mx, my;
    std::int16_t col;
    bool pdf, log;
    Boxes in;
    PixelPoint at;
    Boxes out;
  };
  const Boxes none{"", "", "", "", ""};
  const std::vector<Case> cases = {
      {"col 1, no option", 0, 3, 1, false, false, none, {290, 303}, none},
      {"col 2, no option", 40, 3, 2, false, false, none, {615, 303}, none},
      {"col 0 is col 2", 40, 3, 0, false, false, none, {615, 303}, none},
      {"col 3 is col 2", 40, 3, 3, false, false, none, {615, 303}, none},
      {"col 1, position", 0, 3, 1, false, true, {"", "", "", "350", "700"}, {350, 303},
       {"", "", "", "350", "700"}},
      {"col 2, position", 40, 3, 2, false, true, {"", "", "", "350", "700"}, {700, 303},
       {"", "", "", "350", "700"}},
      {"col 1, position, txt190 no number", 0, 3, 1, false, true, {"", "", "", "abc", ""},
       {290, 303}, {"", "", "", "290", ""}},
      {"col 2, position, txt190 no number and txt190a blanks", 40, 3, 2, false, true,
       {"", "", "", "abc", "   "}, {620, 303}, {"", "", "", "290", "620"}},
      {"col 1, PDF, blank boxes", 0, 3, 1, true, false, {" ", "", "", "", ""}, {880, 900},
       {"880", "", "900", "", ""}},
      {"col 2, PDF, blank boxes", 40, 3, 2, true, false, none, {1850, 900}, {"", "1850", "900", "", ""}},
      {"col 1, PDF set", 0, 3, 1, true, false, {"100", "200", "300", "", ""}, {100, 300},
       {"100", "200", "300", "", ""}},
      {"PDF wins; col 2 still mends txt190", 40, 3, 2, true, true, {"", "", "", "abc", "700"},
       {1850, 900}, {"", "1850", "900", "290", "700"}},
      {"PDF wins; col 1 leaves txt190", 0, 3, 1, true, true, {"", "", "", "abc", ""}, {880, 900},
       {"880", "", "900", "abc", ""}},
      // Margins are millimetres: 5 mm is 40 dots at 203 dpi.
      {"col 1, margins 5 mm", 5, 5, 1, false, false, none, {330, 319}, none},
      {"col 2, margin 45, top 5", 45, 5, 2, false, false, none, {655, 319}, none},
      {"col 1, margins -2 and 1", -2, 1, 1, false, false, none, {274, 287}, none},
      {"col 2, position, top 5: X as typed", 45, 5, 2, false, true, {"", "", "", "350", "700"},
       {700, 319}, {"", "", "", "350", "700"}},
      {"col 1, PDF, margins ignored", 5, 5, 1, true, false, {"100", "200", "300", "", ""},
       {100, 300}, {"100", "200", "300", "", ""}},
      // Halves to the even neighbour.
      {"box 350,5 -> 350", 0, 3, 1, false, true, {"", "", "", "350,5", ""}, {350, 303},
       {"", "", "", "350,5", ""}},
      {"box 351,5 -> 352", 0, 3, 1, false, true, {"", "", "", "351,5", ""}, {352, 303},
       {"", "", "", "351,5", ""}},
      {"PDF box 880,5 -> 880", 0, 3, 1, true, false, {"880,5", "", "899.5", "", ""}, {880, 900},
       {"880,5", "", "899.5", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boxes b = c.in;
    EXPECT_EQ(position(c.mx, c.my, c.col, c.pdf, c.log, b), c.at);
    EXPECT_EQ(b, c.out);
  }
}

// The dots of the code and of the position boxes are a 203 dpi printer's: on
// another they are scaled to its resolution, so that the text stands where it
// does at 203 dpi. The PDF option's positions are the job's own dots. At the
// default margins (0, 40 and 3 mm) these are the places the code always had.
TEST(PackCodeUCPosition, DotsOfThe203DpiPrinterScaledToTheJobsResolution) {
  struct Case {
    const char* what;
    float mx;
    std::int16_t col;
    bool pdf, log;
    Boxes in;
    int dpi;
    PixelPoint at;
  };
  const Boxes none{"", "", "", "", ""};
  const Boxes boxes{"880", "1850", "900", "290", "620"};
  const std::vector<Case> cases = {
      // 290 dots and 3 + 300 dots: 36.3 mm and 37.9 mm at any resolution.
      {"col 1, no option, 203", 0, 1, false, false, none, 203, {290, 303}},
      {"col 1, no option, 300", 0, 1, false, false, none, 300, {429, 448}},
      {"col 1, no option, 600", 0, 1, false, false, none, 600, {857, 896}},
      // The margin counts as dots, as at 203 dpi: 40 + 575.
      {"col 2, no option, 300", 40, 2, false, false, none, 300, {909, 448}},
      {"col 2, no option, 600", 40, 2, false, false, none, 600, {1818, 896}},
      {"col 1, position box 290, 300", 0, 1, false, true, boxes, 300, {429, 448}},
      {"col 2, position box 620, 300", 40, 2, false, true, boxes, 300, {916, 448}},
      {"col 2, position box 620, 600", 40, 2, false, true, boxes, 600, {1833, 896}},
      {"PDF positions kept, 300", 0, 1, true, false, boxes, 300, {880, 900}},
      {"PDF positions kept, 600", 40, 2, true, true, boxes, 600, {1850, 900}},
      {"resolution unknown: as 203", 0, 1, false, false, none, 0, {290, 303}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boxes b = c.in;
    EXPECT_EQ(position(c.mx, 3, c.col, c.pdf, c.log, b, c.dpi), c.at);
    EXPECT_EQ(b, c.in);
  }
}

// The margins are millimetres: the code moves with its label, so its place
// on the label is the one it has at the default margins, within a dot, at
// every resolution. With the position option the typed X stays where it is
// and the Y follows the top margin the same way; the PDF positions stay.
TEST(PackCodeUCPosition, KeepsItsPlaceOnTheLabelWhateverTheMargins) {
  struct Margins {
    float col1, col2, top;
  };
  const Margins defaults{0, 40, 3};
  const Margins calibrated[] = {{5, 45, 5}, {-2, 38, 1}, {2, 44.5f, 3}, {1.3f, 41.7f, -0.4f}, {0, 40, 3}};
  const Boxes typed{"880", "1850", "900", "350", "700"};
  for (const int dpi : {203, 300, 600}) {
    const auto dots = [dpi](double mm) { return mm * dpi / 25.4; };
    for (const Margins& m : calibrated) {
      for (const std::int16_t col : {1, 2}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi, margins " << m.col1 << "/" << m.col2 << "/"
                                        << m.top << ", column " << col);
        const float x = col == 1 ? m.col1 : m.col2, x0 = col == 1 ? defaults.col1 : defaults.col2;
        Boxes b = typed;
        // No option: across and down, from the label's corner.
        const PixelPoint here = position(x, m.top, col, false, false, b, dpi);
        const PixelPoint there = position(x0, defaults.top, col, false, false, b, dpi);
        EXPECT_LE(std::abs(here.x - dots(x) - (there.x - dots(x0))), 1.0);
        EXPECT_LE(std::abs(here.y - dots(m.top) - (there.y - dots(defaults.top))), 1.0);
        // The position option: X as typed, Y as without an option.
        const PixelPoint log = position(x, m.top, col, false, true, b, dpi);
        EXPECT_EQ(log.x, position(x0, defaults.top, col, false, true, b, dpi).x);
        EXPECT_EQ(log.y, here.y);
        // The PDF option: the boxes as they stand.
        EXPECT_EQ(position(x, m.top, col, true, true, b, dpi),
                  (PixelPoint{col == 1 ? 880 : 1850, 900}));
        EXPECT_EQ(b, typed);
      }
    }
  }
}

TEST(PackCodeUCPosition, BoxThatDoesNotConvertRaisesTypeMismatchOrOverflow) {
  struct Case {
    const char* what;
    std::int16_t col;
    bool pdf, log;
    Boxes in;
    std::int32_t number;
  };
  const std::vector<Case> cases = {
      {"txt190 past 16 bits", 1, false, true, {"", "", "", "40000", ""}, 6},
      {"txt190a past 16 bits", 2, false, true, {"", "", "", "290", "-32769"}, 6},
      {"txt190a digit and letter", 2, false, true, {"", "", "", "290", "7a"}, 13},
      {"txtx1 no number", 1, true, false, {"abc", "", "900", "", ""}, 13},
      {"txty1 no number", 2, true, false, {"", "1850", "y", "", ""}, 13},
      {"txtx2 past 32 bits", 2, true, false, {"", "3000000000", "900", "", ""}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boxes b = c.in;
    try {
      position(0, 3, c.col, c.pdf, c.log, b);
      ADD_FAILURE() << "no error";
    } catch (const barcodes::BarcodeError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.description(), c.number == 6 ? "Overflow" : "Type mismatch");
    }
  }
}

TEST(PackCodeUCPosition, FontHeightIsTenPointsInDevicePixels) {
  struct Case { double tpp; int height; };
  for (const Case& c : std::vector<Case>{{1440.0 / 203, -28}, {4.8, -42}, {2.4, -83},
                                         {15, -13}, {0, -13}}) {
    SCOPED_TRACE(c.tpp);
    EXPECT_EQ(labels::box_front::code_uc_font_height_px(c.tpp), c.height);
  }
}

// ---- Height of the standing barcode (labels::shared::snapped_barcode_height_mm).

TEST(VerticalBarcodeSnap, WholeDotsPerPixelNearestWithinOneMillimetreElseLargestThatFits) {
  struct Case {
    const char* what;
    int px, dpi;
    double height;
  };
  auto mm = [](int dots, int dpi) { return dots * 25.4 / dpi; };
  const std::vector<Case> cases = {
      {"3 dots a pixel, 0.4 mm taller", 113, 203, mm(3 * 113, 203)},
      {"3.29 dots: 3, shorter by 3.7 mm", 102, 203, mm(3 * 102, 203)},
      {"1.2 dots: 1", 278, 203, mm(278, 203)},
      {"3.57 dots: 3, not 4 past the box", 278, 600, mm(3 * 278, 600)},
      {"under one dot a pixel: kept", 400, 203, 42},
      {"resolution unknown: kept", 113, 0, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(labels::shared::snapped_barcode_height_mm(c.px, 42, c.dpi), c.height, 1e-9);
  }
}

}  // namespace
