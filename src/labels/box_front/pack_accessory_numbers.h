#pragma once
// The runtime's conversions that the pack-accessory label relies on: a half
// goes to the even neighbour, a text that is no number is a type mismatch and
// a value outside the target's range an overflow, both raised as numbered
// errors the layout shows.
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>

#include "barcodes/barcode_error.h"
#include "settings/numbers.h"

namespace labels::box_front::pack_numbers {

// The runtime's number for a text that does not convert.
inline constexpr std::int32_t kErrTypeMismatch = 13;

template <typename Int>
Int rounded(double value, const QString& source) {
  const double r = std::nearbyint(value);  // default rounding mode: halves to even
  if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max()))
    throw barcodes::BarcodeError(barcodes::kErrOverflow, source, QStringLiteral("Overflow"));
  return static_cast<Int>(r);
}

template <typename Int>
Int whole(const QString& text, const QString& source) {
  const auto value = settings::to_number(text);
  if (!value)
    throw barcodes::BarcodeError(kErrTypeMismatch, source, QStringLiteral("Type mismatch"));
  return rounded<Int>(*value, source);
}

}  // namespace labels::box_front::pack_numbers
