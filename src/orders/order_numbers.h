#pragma once
// Numbers typed into order files: a data line starts with one, quantities and
// volume numbers are whole 16-bit numbers. The window uses these to tell a data
// line from a title line and to turn quantities and volume texts into numbers.
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace orders {

// True for blanks, an optional sign, digits with an optional decimal comma,
// blanks. Data lines start with plain whole numbers; nothing wider is needed.
bool reads_as_number(QStringView text);

// The nearest whole number, a half going to the even neighbour (2,5 -> 2,
// 3,5 -> 4); nothing when the text is not a number or beyond 18 digits.
std::optional<qint64> whole_number(QStringView text);

// As whole_number, limited to -32768..32767; nothing outside that range.
std::optional<qint16> whole_number16(QStringView text);

}  // namespace orders
