#include "settings/numbers.h"

#include <cmath>
#include <limits>

#include "platform/text_codec.h"

namespace settings {

std::optional<double> to_number(const QString& text) {
  const QString t = platform::trim_blanks(text);
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  bool negative = false;
  if (t[i] == u'+' || t[i] == u'-') {
    negative = t[i] == u'-';
    ++i;
  }
  double value = 0;
  int digits = 0;
  for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digits)
    value = value * 10 + (t[i].unicode() - u'0');
  if (i < t.size() && (t[i] == u',' || t[i] == u'.')) {
    ++i;
    double scale = 0.1;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digits) {
      value += (t[i].unicode() - u'0') * scale;
      scale /= 10;
    }
  }
  if (digits == 0 || i != t.size()) return std::nullopt;
  return negative ? -value : value;
}

namespace {

template <typename Int>
std::optional<Int> whole(double value) {
  const double rounded = std::nearbyint(value);  // default mode: halves to even
  if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(rounded);
}

}  // namespace

std::optional<std::int16_t> to_int16(double value) { return whole<std::int16_t>(value); }

std::optional<std::int16_t> to_int16(const QString& text) {
  const auto value = to_number(text);
  if (!value) return std::nullopt;
  return to_int16(*value);
}

std::optional<std::int32_t> to_int32(const QString& text) {
  const auto value = to_number(text);
  if (!value) return std::nullopt;
  return whole<std::int32_t>(*value);
}

std::optional<float> to_single(const QString& text) {
  const auto value = to_number(text);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

}  // namespace settings
