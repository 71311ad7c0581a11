#include "barcodes/barcode_error.h"
#include "barcodes/ean13.h"
#include "platform/picture_surface.h"

#include "barcodes/picture_probe.h"
#include "support/zxing_decode.h"

#include <gtest/gtest.h>

using barcodes::BarcodeError;
using barcodes::DrawEAN13;
using platform::PictureSurface;

namespace {

constexpr float kFactor = 1.1f;

// Picture1 as the main window holds it.
PictureSurface make_picture1() {
  PictureSurface s(4095, 1935);
  s.set_keeps_drawing(true);
  return s;
}

// ---- Digits to modules ------------------------------------------------------

struct Gtin {
  const char* code;     // 13 digits, check digit last
  const char* modules;  // the 95 modules of the GS1 figure
};

// Symbols as the GS1 standard draws them (start guard, six left
// digits in the sets their leading digit chooses, centre guard, six right
// digits in set C, end guard).
const Gtin kGtins[] = {
    {"4512345678906",
     "10101100010110011001001101111010011101011100101010101000010001001001000111010011100101010000101"},
    {"5901234123457",
     "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000100101"},
    {"4006381333931",
     "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101"},
    // Leading digit 0: the left half is all set A.
    {"0012345678905",
     "10100011010011001001001101111010100011011000101010101000010001001001000111010011100101001110101"},
    // Weighted sum a multiple of 10: check digit 0.
    {"9783161484100",
     "10101110110001001010000100110010000101001100101010101110010010001011100110011011100101110010101"},
};

TEST(Ean13Encoding, ModulesAndCheckDigitMatchTheStandardFigures) {
  for (const Gtin& g : kGtins) {
    const QString code = QString::fromLatin1(g.code);
    SCOPED_TRACE(g.code);
    EXPECT_EQ(barcodes::ean13_modules(code.left(12)), QString::fromLatin1(g.modules));
    EXPECT_EQ(barcodes::ean13_check_digit(code.left(12)), code.right(1).toInt());
  }
}

// The leading digit is carried only by the parity of the six left digits:
// set A patterns hold an odd number of dark modules, set B an even number.
TEST(Ean13Encoding, LeadingDigitChoosesTheLeftHalfSets) {
  const char* kParity[10] = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                             "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};
  for (int lead = 0; lead <= 9; ++lead) {
    const QString data = QString::number(lead) + QStringLiteral("23456789012");
    SCOPED_TRACE(data.toStdString());
    const QString modules = barcodes::ean13_modules(data);
    QString parity;
    for (int k = 0; k < 6; ++k) parity += modules.mid(3 + 7 * k, 7).count(QLatin1Char('1')) % 2 ? 'O' : 'E';
    EXPECT_EQ(parity, QString::fromLatin1(kParity[lead]));

    // The decoder recovers the leading digit and accepts the check digit.
    PictureSurface s = make_picture1();
    DrawEAN13(s, 1, data, false, kFactor);
    const auto texts = test_support::decode_all(test_support::with_quiet_zones(s.picture(), 3, 11, 7, 4, 4),
                                                ZXing::BarcodeFormat::EAN13);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(QString::fromStdString(texts[0]), data + QString::number(barcodes::ean13_check_digit(data)));
  }
}

// ---- Modules to pixels ------------------------------------------------------

TEST(Ean13Drawing, OnePixelPerModuleWithQuietZoneAndLongerGuards) {
  PictureSurface s = make_picture1();
  DrawEAN13(s, 1, QStringLiteral("590123412345"), false, kFactor);
  const QString modules = barcodes::ean13_modules(QStringLiteral("590123412345"));
  ASSERT_TRUE(s.has_picture());
  const QImage& pic = s.picture();

  EXPECT_NEAR(s.width_twips(), 2112, 0.01);
  EXPECT_NEAR(s.height_twips(), 405, 0.01);
  ASSERT_EQ(pic.width(), 141);
  ASSERT_EQ(pic.height(), 27);
  EXPECT_TRUE(probe::only_black_and_white(pic));

  // Columns 11 to 105 carry the modules; data bars 10 pixels, guards 15.
  for (int y = 0; y < 10; ++y) EXPECT_EQ(probe::row_modules(pic, y, 11, 95), modules) << "row " << y;
  QString guards_only = QString(95, QLatin1Char('0'));
  for (int i : {0, 2, 46, 48, 92, 94}) guards_only[i] = QLatin1Char('1');
  for (int y = 10; y < 15; ++y) EXPECT_EQ(probe::row_modules(pic, y, 11, 95), guards_only) << "row " << y;
  EXPECT_TRUE(probe::region_white(pic, 0, 0, 10, 26));      // left quiet zone
  EXPECT_TRUE(probe::region_white(pic, 106, 0, 140, 26));   // right of the symbol
  EXPECT_TRUE(probe::region_white(pic, 0, 15, 140, 26));    // below the guards
}

TEST(Ean13Drawing, FactorOnlyWidensTheWhiteRightOfTheSymbol) {
  struct Case {
    float factor;
    int width_px;
  };
  const QString modules = barcodes::ean13_modules(QStringLiteral("400638133393"));
  for (const Case c : {Case{1.0f, 128}, Case{1.1f, 141}, Case{1.5f, 192}, Case{0.5f, 64}}) {
    SCOPED_TRACE(c.factor);
    PictureSurface s = make_picture1();
    DrawEAN13(s, 1, QStringLiteral("400638133393"), false, c.factor);
    ASSERT_EQ(s.picture().width(), c.width_px);
    // A narrow picture cuts the symbol off at its right edge; nothing checks it.
    const int visible = std::min(95, c.width_px - 11);
    EXPECT_EQ(probe::row_modules(s.picture(), 0, 11, visible), modules.left(visible));
  }
}

TEST(Ean13Drawing, BarHeightScalesWithZBarH) {
  PictureSurface s = make_picture1();
  DrawEAN13(s, 2, QStringLiteral("451234567890"), false, kFactor);
  const QImage& pic = s.picture();
  EXPECT_EQ(pic.height(), 36);  // (20 + 20) x 0.9
  EXPECT_TRUE(probe::is_black(pic, 11, 24));   // guard: 25 pixels
  EXPECT_FALSE(probe::is_black(pic, 11, 25));
  EXPECT_EQ(probe::row_modules(pic, 19, 11, 95), barcodes::ean13_modules(QStringLiteral("451234567890")));
  EXPECT_TRUE(probe::region_white(pic, 14, 20, 55, 35));  // left-half data bars stop at 20
}

TEST(Ean13Drawing, RepeatedCallsGiveTheSamePicture) {
  PictureSurface s = make_picture1();
  DrawEAN13(s, 1, QStringLiteral("590123412345"), false, kFactor);
  const QImage first = s.picture().copy();
  DrawEAN13(s, 1, QStringLiteral("888888888888"), false, kFactor);
  DrawEAN13(s, 1, QStringLiteral("590123412345"), false, kFactor);
  EXPECT_EQ(s.picture(), first);
}

TEST(Ean13Drawing, CaptionPrintsDigitsBelowTheBarsOnly) {
  PictureSurface plain = make_picture1();
  DrawEAN13(plain, 1, QStringLiteral("590123412345"), false, kFactor);
  PictureSurface captioned = make_picture1();
  DrawEAN13(captioned, 1, QStringLiteral("590123412345"), true, kFactor);
  const QImage& pic = captioned.picture();
  ASSERT_EQ(pic.size(), plain.picture().size());
  EXPECT_EQ(pic.copy(0, 0, pic.width(), 15), plain.picture().copy(0, 0, pic.width(), 15));
  EXPECT_FALSE(probe::region_white(pic, 0, 20, pic.width() - 1, pic.height() - 1));
}

// ---- Rendered symbols decode --------------------------------------------------

TEST(Ean13Decoding, DrawnPicturesReadBackWithAllThirteenDigits) {
  for (const Gtin& g : kGtins) {
    SCOPED_TRACE(g.code);
    const QString code = QString::fromLatin1(g.code);
    for (const int scale : {2, 3}) {
      PictureSurface s = make_picture1();
      DrawEAN13(s, 1, code.left(12), false, kFactor);
      const auto texts = test_support::decode_all(
          test_support::with_quiet_zones(s.picture(), scale, 11, 7, 4, 4), ZXing::BarcodeFormat::EAN13);
      ASSERT_EQ(texts.size(), 1u) << "scale " << scale;
      EXPECT_EQ(texts[0], std::string(g.code));
    }
  }
}

// ---- Refused texts ------------------------------------------------------------

TEST(Ean13Errors, RefusedTextsRaiseTheNumberedErrorAndLeaveNoPicture) {
  struct Case {
    QString text;
    const char* description;
  };
  const Case cases[] = {
      {QString(), "Should be 12 Digit Numbers"},
      {QStringLiteral("59012341234"), "Should be 12 Digit Numbers"},
      {QStringLiteral("5901234123457"), "Should be 12 Digit Numbers"},
      {QStringLiteral("59012341234A"), "An Invalid Character Found in Bar Text"},
      {QStringLiteral("5901 3412345"), "An Invalid Character Found in Bar Text"},
      {QStringLiteral("59012341234\u00E9"), "An Invalid Character Found in Bar Text"},
      // Full-width digits are digits, but not the ten the symbol carries.
      {QStringLiteral("\uFF15\uFF19\uFF10\uFF11\uFF12\uFF13\uFF14\uFF11\uFF12\uFF13\uFF14\uFF15"),
       "An Invalid Character Found in Bar Text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    PictureSurface s = make_picture1();
    DrawEAN13(s, 1, QStringLiteral("590123412345"), false, kFactor);  // an earlier picture
    try {
      DrawEAN13(s, 1, c.text, false, kFactor);
      ADD_FAILURE() << "no error";
    } catch (const BarcodeError& e) {
      EXPECT_EQ(e.number(), -2147220991);
      EXPECT_EQ(e.source(), QStringLiteral("EAN-13"));
      EXPECT_EQ(e.description(), QString::fromLatin1(c.description));
    }
    EXPECT_FALSE(s.has_picture());
    EXPECT_EQ(s.width_twips(), 5655);
    EXPECT_EQ(s.height_twips(), 2340);
  }
}

TEST(Ean13Errors, BarHeightBeyondSixteenBitsOverflows) {
  PictureSurface s = make_picture1();
  try {
    DrawEAN13(s, 3277, QStringLiteral("590123412345"), false, kFactor);
    ADD_FAILURE() << "no error";
  } catch (const BarcodeError& e) {
    EXPECT_EQ(e.number(), barcodes::kErrOverflow);
    EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
  }
  EXPECT_FALSE(s.has_picture());
}

}  // namespace
