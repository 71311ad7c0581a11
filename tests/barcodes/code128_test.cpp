/*
 * Checks that code128_symbol turns text into Code 128 symbol values with the ISO/IEC 15417 check,
 * and that DrawCode128 draws those modules one pixel wide between white quiet zones on a
 * PictureSurface. iso_check recomputes the check independently, and decode_one reads a drawn
 * picture back through ZXing, so each case is checked both as values and as a readable symbol. The
 * tests cover worked examples with their widths, the choice between sets B and C, long texts,
 * redrawing, captions, every check value, a rotated picture and the errors for empty text,
 * characters with no pattern and an overflowing bar height.
 */
#include "barcodes/barcode_error.h"
#include "barcodes/code128.h"
#include "barcodes/rotate_picture.h"
#include "platform/picture_surface.h"

#include "barcodes/picture_probe.h"
#include "support/zxing_decode.h"

#include <gtest/gtest.h>

#include <map>

using barcodes::BarcodeError;
using barcodes::DrawCode128;
using platform::PictureSurface;

namespace {

// Every test starts from a surface of this size; drawing resizes it to the symbol.
PictureSurface make_pictacessorio() { return PictureSurface(1500, 600); }

// The check value of ISO/IEC 15417: start value plus each later value times
// its position, modulo 103.
int iso_check(const std::vector<int>& values_without_check) {
  // The sum is kept in 64 bits so that long texts, with large positions, cannot overflow before
  // the modulo.
  std::int64_t sum = values_without_check.at(0);
  for (size_t i = 1; i < values_without_check.size(); ++i) sum += static_cast<std::int64_t>(i) * values_without_check[i];
  return static_cast<int>(sum % 103);
}

std::vector<int> with_check(std::vector<int> values, int check) {
  values.push_back(check);
  return values;
}

// Anything other than exactly one decoded symbol is returned as a count, so the assertion message
// shows how many were found.
std::string decode_one(const QImage& picture, int scale = 2) {
  const auto texts = test_support::decode_all(test_support::with_quiet_zones(picture, scale, 10, 10, 4, 4),
                                              ZXing::BarcodeFormat::Code128);
  return texts.size() == 1 ? texts[0] : std::string("<" + std::to_string(texts.size()) + " symbols>");
}

// ---- Text to symbol characters -------------------------------------------------

TEST(Code128Encoding, WorkedExamplesGiveTheirValuesChecksAndWidths) {
  struct Case {
    const char* text;
    std::vector<int> values;  // start and data characters
    std::int64_t weighted_sum;
    int check;
    int n;
    int width_px;
  };
  // For "AB1234": 104 + 33 + 2×34 + 3×99 + 4×12 + 5×34 = 720, and 720 mod 103 = 102; n counts
  // every value after the start, the switch to set C included.
  const Case cases[] = {
      {"AB1234", {104, 33, 34, 99, 12, 34}, 720, 102, 5, 113},
      {"12345", {104, 17, 99, 23, 45}, 568, 53, 4, 102},
      {"123456", {105, 12, 34, 56}, 353, 44, 3, 91},
      {"AB12", {104, 33, 34, 17, 18}, 328, 19, 4, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const barcodes::Code128Symbol symbol = barcodes::code128_symbol(QString::fromLatin1(c.text));
    EXPECT_EQ(symbol.values, with_check(c.values, c.check));
    EXPECT_EQ(symbol.weighted_sum, c.weighted_sum);
    EXPECT_EQ(symbol.check, c.check);
    EXPECT_EQ(symbol.n, c.n);

    PictureSurface s = make_pictacessorio();
    // Bar height 1, no caption.
    DrawCode128(s, 1, QString::fromLatin1(c.text), false);
    EXPECT_EQ(s.picture().width(), c.width_px);
    EXPECT_EQ(s.width_twips(), c.width_px * 15);
    // The width is 11n + 58 pixels: 12 quiet columns, 11 each for start, n data characters and
    // check, 13 for stop, then 11 white columns; n = 5 gives 113.
    EXPECT_EQ(barcodes::code128_width_px(QString::fromLatin1(c.text)), c.width_px);
  }
}

TEST(Code128Encoding, WhatSetBCanCarry) {
  EXPECT_TRUE(barcodes::code128_encodable(QString::fromLatin1(" AZaz09~!")));
  EXPECT_TRUE(barcodes::code128_encodable(QString()));
  // Non-Latin-1 and control characters, DEL and the euro sign are each outside set B.
  for (const char16_t* text : {u"UC\u00C7", u"UC\t1", u"\u007F", u"UC\u20AC"})
    EXPECT_FALSE(barcodes::code128_encodable(QString::fromUtf16(text)));
}

TEST(Code128Encoding, CodeSetChoice) {
  struct Case {
    const char* text;
    std::vector<int> values;  // start and data characters
  };
  const Case cases[] = {
      {"7", {104, 23}},                                              // short digit runs stay in set B
      {"123", {104, 17, 18, 19}},
      {"1234", {105, 12, 34}},                                       // even digits only: Start C
      {"0007", {105, 0, 7}},                                         // the pair 07 is value 7
      {"A12345678B", {104, 33, 17, 18, 19, 20, 21, 22, 23, 24, 34}}, // inner runs stay in set B
      {"A1234", {104, 33, 99, 12, 34}},                              // final run of four: Code C
      {"A12345", {104, 33, 17, 99, 23, 45}},                         // odd final run: first digit in B
      {"12AB3456789", {104, 17, 18, 33, 34, 19, 99, 45, 67, 89}},
      {"a~ ", {104, 65, 94, 0}},                                     // lower case, tilde, space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const barcodes::Code128Symbol symbol = barcodes::code128_symbol(QString::fromLatin1(c.text));
    EXPECT_EQ(symbol.values, with_check(c.values, iso_check(c.values)));
    EXPECT_EQ(symbol.n, static_cast<int>(c.values.size()) - 1);
  }
  // 104 + 1×23 = 127, and 127 mod 103 = 24.
  EXPECT_EQ(barcodes::code128_symbol(QStringLiteral("7")).check, 24);
}

// Positions past 331 overflowed 16-bit products; the sum must stay exact.
TEST(Code128Encoding, LongTextsKeepAnExactCheck) {
  QString letters;
  for (int i = 0; i < 34; ++i) letters += QStringLiteral("ABCDEFGHIJ");
  QString digits;
  for (int i = 0; i < 1000; ++i) digits += QChar('0' + (i * 7) % 10);
  // 340 letters followed by a final digit run, and a 1000-digit text that stays in set C; both
  // must still decode.
  for (const QString& text : {letters + QStringLiteral("1234"), digits}) {
    const barcodes::Code128Symbol symbol = barcodes::code128_symbol(text);
    std::vector<int> without_check(symbol.values.begin(), symbol.values.end() - 1);
    EXPECT_EQ(symbol.check, iso_check(without_check));
    PictureSurface s = make_pictacessorio();
    DrawCode128(s, 1, text, false);
    EXPECT_EQ(decode_one(s.picture()), text.toStdString());
  }
}

// ---- Symbol to pixels ----------------------------------------------------------

TEST(Code128Drawing, OnePixelPerModuleBetweenQuietZones) {
  PictureSurface s = make_pictacessorio();
  DrawCode128(s, 1, QStringLiteral("AB1234"), false);
  const QString modules = barcodes::code128_modules(QStringLiteral("AB1234"));
  // Start, four data characters and check at 11 modules each, plus 13 for stop: 90.
  ASSERT_EQ(modules.size(), 90);
  EXPECT_TRUE(modules.startsWith(QStringLiteral("11010010000")));  // Start B
  EXPECT_TRUE(modules.endsWith(QStringLiteral("1100011101011")));  // stop

  ASSERT_TRUE(s.has_picture());
  const QImage& pic = s.picture();
  EXPECT_EQ(s.width_twips(), 1695);
  EXPECT_EQ(s.height_twips(), 450);
  // 113 × 15 = 1695 and 30 × 15 = 450 twips.
  ASSERT_EQ(pic.size(), QSize(113, 30));
  EXPECT_TRUE(probe::only_black_and_white(pic));
  // Bars occupy rows 10 to 19 and columns 12 to 101; every other pixel is white.
  for (int y = 10; y < 20; ++y) EXPECT_EQ(probe::row_modules(pic, y, 12, 90), modules) << "row " << y;
  EXPECT_TRUE(probe::region_white(pic, 0, 0, 112, 9));
  EXPECT_TRUE(probe::region_white(pic, 0, 20, 112, 29));
  EXPECT_TRUE(probe::region_white(pic, 0, 0, 11, 29));
  EXPECT_TRUE(probe::region_white(pic, 102, 0, 112, 29));
}

TEST(Code128Drawing, ShorterTextLeavesNothingOfTheLongerOne) {
  PictureSurface reused = make_pictacessorio();
  DrawCode128(reused, 1, QStringLiteral("ABCDEFGHIJKLMNOP"), false);
  DrawCode128(reused, 1, QStringLiteral("7"), false);
  PictureSurface fresh = make_pictacessorio();
  DrawCode128(fresh, 1, QStringLiteral("7"), false);
  // "7" has n = 1, so 11 + 58 = 69 pixels; no column of the longer symbol survives.
  EXPECT_EQ(reused.picture().size(), QSize(69, 30));
  EXPECT_EQ(reused.picture(), fresh.picture());
}

TEST(Code128Drawing, CaptionGrowsTheSurfaceAndLeavesTheBars) {
  PictureSurface plain = make_pictacessorio();
  DrawCode128(plain, 1, QStringLiteral("AB1234"), false);
  PictureSurface captioned = make_pictacessorio();
  DrawCode128(captioned, 1, QStringLiteral("AB1234"), true);
  const QImage& pic = captioned.picture();
  // Height is 10 rows above the bars, the caption's text height, and 25; the caption sits below
  // row 25.
  EXPECT_EQ(pic.height(), 10 + static_cast<int>(captioned.text_height(QStringLiteral("AB1234"))) + 25);
  EXPECT_EQ(pic.copy(0, 0, 113, 20), plain.picture().copy(0, 0, 113, 20));
  EXPECT_FALSE(probe::region_white(pic, 0, 25, pic.width() - 1, pic.height() - 1));
}

// ---- Rendered symbols decode -----------------------------------------------------

TEST(Code128Decoding, DrawnTextsReadBack) {
  QString printable;
  for (char16_t c = 32; c <= 126; ++c) printable += QChar(c);
  QString pairs;  // every set-C pair value
  // All values 00 to 99 as two-digit pairs, 200 digits in one set-C run.
  for (int v = 0; v < 100; ++v) pairs += QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
  const QString texts[] = {QStringLiteral("AB1234"), QStringLiteral("12345"), QStringLiteral("123456"),
                           QStringLiteral("AB12"),   QStringLiteral("7"),     QStringLiteral("A12345678B"),
                           QStringLiteral("a~ "),    QStringLiteral("UC0001234567"), printable, pairs};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    PictureSurface s = make_pictacessorio();
    DrawCode128(s, 1, text, false);
    EXPECT_EQ(decode_one(s.picture()), text.toStdString());
  }
}

// The check character may be any value 0 to 102, patterns that no data
// character of sets B and C uses included.
TEST(Code128Decoding, EveryCheckValueReadsBack) {
  std::map<int, QString> by_check;
  // In set B a character's value is its code minus 32, so a two-character text checks to (104 + v1
  // + 2×v2) mod 103; the first text found for each check is kept, and the loop stops once all 103
  // are found.
  for (char16_t a = 32; a <= 126 && by_check.size() < 103; ++a)
    for (char16_t b = 32; b <= 126; ++b) by_check.try_emplace((104 + (a - 32) + 2 * (b - 32)) % 103, QString(QChar(a)) + QChar(b));
  ASSERT_EQ(by_check.size(), 103u);
  for (const auto& [check, text] : by_check) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(barcodes::code128_symbol(text).check, check);
    PictureSurface s = make_pictacessorio();
    DrawCode128(s, 1, text, false);
    EXPECT_EQ(decode_one(s.picture()), text.toStdString());
  }
}

TEST(Code128Decoding, TurnedSymbolReadsFromBottomToTop) {
  PictureSurface pictacessorio = make_pictacessorio();
  // The target surface is tall, matching the turned picture.
  PictureSurface pictacessorio2(600, 1500);
  const QString text = QStringLiteral("UC0001234567");
  DrawCode128(pictacessorio, 1, text, false);
  barcodes::RotatePicture(pictacessorio, pictacessorio2, 270);

  const QImage& turned = pictacessorio2.picture();
  const int W = pictacessorio.picture().width();
  // Turning by 270 swaps the sides: 30 pixels wide, W pixels high.
  ASSERT_EQ(turned.size(), QSize(30, W));
  const QString modules = barcodes::code128_modules(text);
  QString upward;  // column 15 crosses every bar; module k sits at row W - 13 - k
  for (int k = 0; k < modules.size(); ++k) upward += probe::is_black(turned, 15, W - 13 - k) ? '1' : '0';
  EXPECT_EQ(upward, modules);
  EXPECT_EQ(decode_one(turned), text.toStdString());
}

// ---- Refused texts ------------------------------------------------------------------

TEST(Code128Errors, EmptyTextIsRefusedWithoutDrawing) {
  PictureSurface s = make_pictacessorio();
  DrawCode128(s, 1, QStringLiteral("AB1234"), false);
  try {
    // An empty text throws and also clears the picture drawn before.
    DrawCode128(s, 1, QString(), false);
    ADD_FAILURE() << "no error";
  } catch (const BarcodeError& e) {
    EXPECT_EQ(e.number(), -2147220991);
    EXPECT_EQ(e.source(), QStringLiteral("Code 128"));
    EXPECT_EQ(e.description(), QStringLiteral("Empty Bar Text"));
  }
  EXPECT_FALSE(s.has_picture());
}

TEST(Code128Errors, CharacterWithoutPatternStopsTheDrawingThere) {
  struct Case {
    QString text;
    QString drawn_before;  // modules drawn before the failure
  };
  const QString start_b = QStringLiteral("11010010000");
  const QString a = QStringLiteral("10100011000");  // value 33
  // Drawing stops at the first character with no pattern; the start and any earlier characters are
  // already on the surface.
  const Case cases[] = {
      {QStringLiteral("A\u00E9B"), start_b + a},
      {QStringLiteral("\u00C7A"), start_b},
      {QStringLiteral("A\tB"), start_b + a},
      {QStringLiteral("A\u007F"), start_b + a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    PictureSurface s = make_pictacessorio();
    try {
      DrawCode128(s, 1, c.text, false);
      ADD_FAILURE() << "no error";
    } catch (const BarcodeError& e) {
      EXPECT_EQ(e.number(), barcodes::kErrSubscriptOutOfRange);
      EXPECT_EQ(e.description(), QStringLiteral("Subscript out of range"));
    }
    // No finished picture, though the partial image keeps the modules drawn before the failure.
    EXPECT_FALSE(s.has_picture());
    const QImage& drawn = s.image();
    EXPECT_EQ(probe::row_modules(drawn, 15, 12, c.drawn_before.size()), c.drawn_before);
    EXPECT_TRUE(probe::region_white(drawn, 12 + c.drawn_before.size(), 0, drawn.width() - 1, drawn.height() - 1));
  }
}

TEST(Code128Errors, BarHeightBeyondSixteenBitsOverflows) {
  PictureSurface s = make_pictacessorio();
  EXPECT_THROW(
      {
        try {
          // The error number is checked, then the error is thrown again so EXPECT_THROW also sees
          // it.
          DrawCode128(s, -3277, QStringLiteral("AB"), false);
        } catch (const BarcodeError& e) {
          EXPECT_EQ(e.number(), barcodes::kErrOverflow);
          throw;
        }
      },
      BarcodeError);
  // The overflow leaves no picture on the surface.
  EXPECT_FALSE(s.has_picture());
}

}  // namespace
