#pragma once
// Numbers as the settings file, the order files and the fields hold them: a
// decimal comma, blanks around, an optional sign; whole numbers round a half
// to the even neighbour. Only settings values also take a period for the
// comma (a value set by hand); in order data a period is the thousands mark,
// so "1.000" is no number there rather than a wrong one.
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace settings {

// A settings value: decimal comma or period. nullopt for blank or non-numeric text.
std::optional<double> to_number(QStringView text);

// Single precision, as the margins are held.
std::optional<float> to_single(QStringView text);

// Order data and fields: blanks, an optional sign, digits with an optional
// decimal comma, blanks.
bool reads_as_number(QStringView text);

// As reads_as_number, to the nearest whole number, a half going to the even
// neighbour (2,5 -> 2, 3,5 -> 4), decided on the digits; nothing beyond 18 digits.
std::optional<qint64> whole_number(QStringView text);

// As whole_number, limited to -32768..32767; nothing outside that range.
std::optional<qint16> whole_number16(QStringView text);

}  // namespace settings
