#pragma once
// Numbers as the settings file and the fields hold them: a decimal comma, and
// whole numbers that round a half to the even neighbour.
#include <QString>
#include <cstdint>
#include <optional>

namespace settings {

// A decimal number with a comma (a period is taken as well); blanks around it
// are allowed. nullopt for blank or non-numeric text.
std::optional<double> to_number(const QString& text);

// As to_number, rounded to the nearest whole number with halves to even, and
// nullopt outside the 16-bit range.
std::optional<std::int16_t> to_int16(const QString& text);

// A number rounded as to_int16 rounds text.
std::optional<std::int16_t> to_int16(double value);

// As to_int16, in the 32-bit range.
std::optional<std::int32_t> to_int32(const QString& text);

// Single precision, as the margins are held.
std::optional<float> to_single(const QString& text);

}  // namespace settings
