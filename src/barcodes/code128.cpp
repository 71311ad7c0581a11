/*
 * Encodes a text as Code 128 in sets B and C and draws it one pixel column per module. DrawCode128
 * sizes the surface from CountSymbols128 before drawing anything. Encoder128 then walks the text,
 * recording each symbol value, adding it to the weighted sum and drawing its pattern through a
 * shared ModuleCursor; it ends with the check and stop characters. code128_symbol and
 * code128_modules run the same encoder with a cursor that has no surface. CountSymbols128 and the
 * width helper repeat the encoder's choice of sets and must change along with it.
 */
#include "barcodes/code128.h"

#include "barcodes/barcode_canvas.h"
#include "barcodes/barcode_error.h"

#include <array>
#include <string>
#include <string_view>

namespace barcodes {

namespace {

const QString kSource = QStringLiteral("Code 128");

constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kCodeC = 99;
constexpr int kCheckModulus = 103;
constexpr int kModulesPerCharacter = 11;
// Stop character with its final two-module bar.
constexpr std::string_view kStopPattern = "1100011101011";
// Set B covers ASCII 32 (value 0) to 126 (value 94).
constexpr char16_t kFirstSetB = 32;
constexpr char16_t kLastSetB = 126;
// Bars start 10 rows down; the first module lies in column 12, after the
// 12-column left quiet zone.
constexpr int kBarTop = 10;
constexpr int kStartBarX = 1;
// The width holds start, check and stop (n + 3 characters) and 25 columns
// of quiet zones.
constexpr int kQuietColumns = 25;

// Bar and space widths of symbol character values 0 to 105, ISO/IEC 15417
// table 1 (bar first).
constexpr std::array<std::string_view, 106> kWidths128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};

// The module strings of the symbol characters, "1" dark.
const std::array<std::string, 106>& PatternTable128() {
  // The table is built once, on first use, from kWidths128 with dark and light alternating: value
  // 0, "212222", becomes "11011001100", eleven modules.
  static const std::array<std::string, 106> table = [] {
    std::array<std::string, 106> t;
    for (size_t v = 0; v < kWidths128.size(); ++v) {
      bool dark = true;
      for (const char w : kWidths128[v]) {
        t[v].append(static_cast<size_t>(w - '0'), dark ? '1' : '0');
        dark = !dark;
      }
    }
    return t;
  }();
  return table;
}

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Symbol characters drawn between the start and the check character; the
// surface is sized from it before anything is drawn.
int CountSymbols128(const QString& text) {
  const int L = static_cast<int>(text.size());
  int r = 0;
  while (r < L && is_digit(text[L - 1 - r])) ++r;
  // When fewer than four digits trail the text, every character stays in set B, one symbol each.
  if (r < 4) return L;
  // b counts the set B characters, including an odd run's first digit, and the final 1 is the Code
  // C switch. "AB12345" gives r 5 and b 3, then 3 + 2 + 1 = 6; "1234" gives b 0, 2 pairs and no
  // switch.
  const int b = L - r + (r % 2);
  return b + r / 2 + (b > 0 ? 1 : 0);
}

// One encoding: values as they are added, drawn when the cursor has a surface.
// Sums are 64-bit: the weighted sum grows with the square of the length.
class Encoder128 {
public:
  explicit Encoder128(canvas::ModuleCursor& cursor) : cursor_(cursor) {}

  void EncodeCode128(const QString& text) {
    WeightedSum128 = 0;
    cursor_.BarX = kStartBarX;
    // A CodeSet128 of 0 means no start character has been drawn yet.
    CodeSet128 = 0;
    SymbolPos128 = 0;
    QString run;
    // Each digit run is held back until a non-digit shows that it is not final; the run then goes
    // into set B together with that character.
    for (const QChar c : text) {
      if (is_digit(c)) {
        run += c;
        continue;
      }
      for (const QChar d : run) AddCharB128(d);
      AddCharB128(c);
      run.clear();
    }
    if (run.size() >= 4) {
      if (run.size() % 2 == 1) {
        AddCharB128(run[0]);
        run.remove(0, 1);
      }
      AddDigitsC128(run);
    } else {
      for (const QChar d : run) AddCharB128(d);
    }
    // The check is the weighted sum modulo 103: the start value at weight 1, plus each later value
    // times its position.
    draw_value(static_cast<int>(WeightedSum128 % kCheckModulus));
    cursor_.draw_pattern(kStopPattern);
  }

  std::vector<int> values;
  std::int64_t WeightedSum128 = 0;
  std::int64_t SymbolPos128 = 0;
  int CodeSet128 = 0;

private:
  void AddCharB128(QChar c) {
    // Positions count from 1 at the first character after the start, which itself carries weight
    // 1.
    ++SymbolPos128;
    const char16_t u = c.unicode();
    // A character outside set B gets -1. If it comes first, the start character is still drawn,
    // and the raise then follows before -1 is drawn.
    const int v = (u >= kFirstSetB && u <= kLastSetB) ? u - kFirstSetB : -1;
    WeightedSum128 += v * SymbolPos128;
    if (CodeSet128 == 0) {
      WeightedSum128 += kStartB;
      CodeSet128 = kStartB;
      draw_value(kStartB);
    }
    if (v < 0)
      throw BarcodeError(kErrSubscriptOutOfRange, kSource, QStringLiteral("Subscript out of range"));
    draw_value(v);
  }

  void AddDigitsC128(const QString& digits) {
    // A text made only of digits starts in set C; otherwise Code C is drawn and weighted at the
    // next position, like a data character.
    if (CodeSet128 == 0) {
      WeightedSum128 += kStartC;
      CodeSet128 = kStartC;
      draw_value(kStartC);
    } else if (CodeSet128 == kStartB) {
      CodeSet128 = kCodeC;
      draw_value(kCodeC);
      ++SymbolPos128;
      WeightedSum128 += kCodeC * SymbolPos128;
    }
    DrawPairsC128(digits);
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
      ++SymbolPos128;
      WeightedSum128 += pair_value(digits, i) * SymbolPos128;
    }
  }

  void DrawPairsC128(const QString& digits) {
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) draw_value(pair_value(digits, i));
  }

  static int pair_value(const QString& digits, qsizetype i) {
    // "42" gives 4 x 10 + 2 = 42, a value from 0 to 99.
    return (digits[i].unicode() - '0') * 10 + (digits[i + 1].unicode() - '0');
  }

  void draw_value(int v) {
    values.push_back(v);
    cursor_.draw_pattern(PatternTable128()[static_cast<size_t>(v)]);
  }

  canvas::ModuleCursor& cursor_;
};

void refuse_empty(const QString& text) {
  if (text.isEmpty())
    throw BarcodeError(kErrInvalidBarText, kSource, QStringLiteral("Empty Bar Text"));
}

}  // namespace

void DrawCode128(platform::PictureSurface& zObj, std::int16_t zBarH, const QString& BarText,
                 bool HasCaption) {
  // This runs before the empty check, so it happens even for a text that is then refused.
  zObj.clear_picture();
  refuse_empty(BarText);

  canvas::ModuleCursor cursor;
  cursor.surface = &zObj;
  cursor.BarHeightPx = canvas::bar_height_px(zBarH, kSource);
  cursor.BarTop = kBarTop;

  canvas::prepare_surface(zObj);
  const double tpp_y = platform::PictureSurface::twips_per_pixel_y();
  const double tpp_x = platform::PictureSurface::twips_per_pixel_x();
  // Heights are pixels converted to twips: the bars plus 20, or, with a caption, the bars plus the
  // text's height plus 25.
  if (HasCaption)
    zObj.set_height_twips((cursor.BarHeightPx + zObj.text_height(BarText) + 25) * tpp_y);
  else
    zObj.set_height_twips((cursor.BarHeightPx + 20) * tpp_y);
  const double n = CountSymbols128(BarText);
  // For "AB12345", n is 6, which gives 11 x 9 + 25 = 124 pixels.
  zObj.set_width_twips((kModulesPerCharacter * (n + 3) + kQuietColumns) * tpp_x);

  Encoder128 encoder(cursor);
  encoder.EncodeCode128(BarText);
  if (HasCaption) {
    // After encoding, BarX is 11n + 36; adding 20 and halving places the text near the middle of
    // the 11n + 58 wide surface, 5 pixels below the bars.
    zObj.set_current_xy((cursor.BarX + 20) / 2.0 - zObj.text_width(BarText) / 2, cursor.BarHeightPx + 15);
    zObj.print_text(BarText);
  }

  zObj.freeze();
}

Code128Symbol code128_symbol(const QString& BarText) {
  refuse_empty(BarText);
  canvas::ModuleCursor cursor;
  Encoder128 encoder(cursor);
  encoder.EncodeCode128(BarText);
  Code128Symbol symbol;
  // The cursor has no surface, so nothing is drawn, yet the values and the sum are the ones
  // DrawCode128 draws.
  symbol.values = encoder.values;
  symbol.weighted_sum = encoder.WeightedSum128;
  symbol.check = static_cast<int>(encoder.WeightedSum128 % kCheckModulus);
  symbol.n = CountSymbols128(BarText);
  return symbol;
}

QString code128_modules(const QString& BarText) {
  const Code128Symbol symbol = code128_symbol(BarText);
  QString modules;
  for (const int v : symbol.values) modules += QString::fromStdString(PatternTable128()[static_cast<size_t>(v)]);
  modules += QLatin1String(kStopPattern.data(), static_cast<qsizetype>(kStopPattern.size()));
  return modules;
}

bool code128_encodable(const QString& BarText) {
  for (QChar c : BarText)
    if (c.unicode() < kFirstSetB || c.unicode() > kLastSetB) return false;
  return true;
}

int code128_width_px(const QString& BarText) {
  return kModulesPerCharacter * (CountSymbols128(BarText) + 3) + kQuietColumns;
}

}  // namespace barcodes
