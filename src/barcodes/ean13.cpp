#include "barcodes/ean13.h"

#include "barcodes/barcode_canvas.h"
#include "barcodes/barcode_error.h"

#include <functional>
#include <string_view>

namespace barcodes {

namespace {

const QString kSource = QStringLiteral("EAN-13");

// Number sets A (odd parity), B (even parity) and C of the GS1 standard,
// indexed by digit.
constexpr std::string_view LCodes[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                         "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::string_view GCodes[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                         "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::string_view RCodes[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                         "1001110", "1010000", "1000100", "1001000", "1110100"};
// Sets of the six left-half digits for each leading digit: "O" set A, "E" set B.
constexpr std::string_view ParityTable[10] = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                              "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

constexpr std::string_view kNormalGuard = "101";
constexpr std::string_view kCentreGuard = "01010";
// Guard bars reach 5 modules below the data bars.
constexpr int kGuardExtension = 5;
constexpr int kDataDigits = 12;
constexpr double kTwipsPerDigit = 160;
// Size a failed drawing leaves the surface at.
constexpr double kStartWidthTwips = 5655;
constexpr double kStartHeightTwips = 2340;
// The caption's digit groups start at these pixel columns.
constexpr int kCaptionLeftX = 23;
constexpr int kCaptionRightX = 68;

void CheckEAN13(const QString& text) {
  if (text.size() != kDataDigits)
    throw BarcodeError(kErrInvalidBarText, kSource, QStringLiteral("Should be 12 Digit Numbers"));
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      throw BarcodeError(kErrInvalidBarText, kSource, QStringLiteral("An Invalid Character Found in Bar Text"));
  }
}

using PatternSink = std::function<void(std::string_view pattern, bool guard)>;

// Hands the symbol's patterns, left to right, to draw; returns the check digit.
int EncodeEAN13(const QString& text, const PatternSink& draw) {
  auto digit = [&](int i) { return text[i - 1].unicode() - '0'; };
  int weighted_sum = 0;
  draw(kNormalGuard, true);
  const std::string_view parity = ParityTable[digit(1)];
  for (int i = 1; i <= kDataDigits; ++i) {
    const int d = digit(i);
    weighted_sum += ((kDataDigits - i + 1) % 2 == 1 ? 3 : 1) * d;
    if (i == 8) draw(kCentreGuard, true);
    if (i >= 2 && i <= 7) draw(parity[i - 2] == 'E' ? GCodes[d] : LCodes[d], false);
    if (i >= 8) draw(RCodes[d], false);
  }
  const int r = weighted_sum % 10;
  const int check = r == 0 ? 0 : 10 - r;
  draw(RCodes[check], false);
  draw(kNormalGuard, true);
  return check;
}

}  // namespace

void DrawEAN13(platform::PictureSurface& zObj, std::int16_t zBarH, const QString& BarText,
               bool HasCaption, float fator_correcao) {
  zObj.clear_picture();
  zObj.set_size_twips(kStartWidthTwips, kStartHeightTwips);
  CheckEAN13(BarText);

  canvas::ModuleCursor cursor;
  cursor.surface = &zObj;
  cursor.BarHeightPx = canvas::bar_height_px(zBarH, kSource);
  cursor.BarTop = 0;

  canvas::prepare_surface(zObj);
  // The width follows the factor, not the screen: the factor only sets how
  // much white lies right of the symbol, and so the module width once pasted.
  zObj.set_height_twips((cursor.BarHeightPx + 20) * platform::PictureSurface::twips_per_pixel_y() * 0.9);
  zObj.set_width_twips(static_cast<double>(fator_correcao) * (BarText.size() * kTwipsPerDigit));

  cursor.BarX = 0;
  const int caption_y = cursor.BarHeightPx + 10;
  if (HasCaption) {
    zObj.set_current_xy(cursor.BarX, caption_y);
    zObj.print_text(BarText.left(1));
  }
  const int check = EncodeEAN13(BarText, [&](std::string_view pattern, bool guard) {
    cursor.draw_pattern(pattern, guard ? kGuardExtension : 0);
  });
  if (HasCaption) {
    zObj.set_current_xy(kCaptionLeftX, caption_y);
    zObj.print_text(BarText.mid(1, 6));
    zObj.set_current_xy(kCaptionRightX, caption_y);
    zObj.print_text(BarText.mid(7, 5) + QString::number(check));
  }

  zObj.freeze();
}

QString ean13_modules(const QString& BarText) {
  CheckEAN13(BarText);
  QString modules;
  EncodeEAN13(BarText, [&](std::string_view pattern, bool) {
    modules += QLatin1String(pattern.data(), static_cast<qsizetype>(pattern.size()));
  });
  return modules;
}

int ean13_check_digit(const QString& BarText) {
  CheckEAN13(BarText);
  return EncodeEAN13(BarText, [](std::string_view, bool) {});
}

bool ean13_valido(const QString& code) {
  if (code.size() != 13) return false;
  for (QChar c : code)
    if (c < u'0' || c > u'9') return false;
  return ean13_check_digit(code.left(12)) == code[12].unicode() - u'0';
}

}  // namespace barcodes
