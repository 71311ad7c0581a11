/*
 * Turns decimal text into numbers. parse splits the text into a sign, the digits before the
 * separator and the digits after it. to_number rebuilds those digits as a C-locale string and
 * converts it. whole_number rounds on the digits themselves, and whole_number16 narrows that
 * result. Only to_number accepts a period as the separator.
 */
#include "settings/numbers.h"

#include <QLocale>
#include <QString>

namespace settings {
namespace {

struct Decimal {
  bool negative = false;
  QStringView whole;     // digits before the separator
  QStringView fraction;  // digits after it
};

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Only spaces are trimmed, not tabs. Text left over after the digits, or no digits on either side,
// gives nullopt. For example, " -2,5 " splits into negative, "2" and "5"; ",5" and "5," are
// accepted, but "," alone is not.
std::optional<Decimal> parse(QStringView text, bool period_too) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  Decimal d;
  if (b < e && (text[b] == u'+' || text[b] == u'-')) {
    d.negative = text[b] == u'-';
    ++b;
  }
  qsizetype i = b;
  while (i < e && is_digit(text[i])) ++i;
  d.whole = text.sliced(b, i - b);
  if (i < e && (text[i] == u',' || (period_too && text[i] == u'.'))) {
    const qsizetype f = ++i;
    while (i < e && is_digit(text[i])) ++i;
    d.fraction = text.sliced(f, i - f);
  }
  if (i != e || (d.whole.isEmpty() && d.fraction.isEmpty())) return std::nullopt;
  return d;
}

}  // namespace

std::optional<double> to_number(QStringView text) {
  const auto d = parse(text, true);
  if (!d) return std::nullopt;
  // The digits rewritten in the C form convert with correct rounding.
  QString c = d->negative ? QStringLiteral("-") : QString();
  // An empty whole part becomes "0", so ",5" converts as "0.5".
  c += d->whole.isEmpty() ? QStringLiteral("0") : d->whole.toString();
  if (!d->fraction.isEmpty()) c += u'.' + d->fraction.toString();
  bool ok = false;
  const double value = QLocale::c().toDouble(c, &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<float> to_single(QStringView text) {
  const auto value = to_number(text);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

bool reads_as_number(QStringView text) { return parse(text, false).has_value(); }

std::optional<qint64> whole_number(QStringView text) {
  const auto d = parse(text, false);
  if (!d) return std::nullopt;
  QStringView whole = d->whole;
  while (whole.size() > 1 && whole[0] == u'0') whole = whole.sliced(1);
  if (whole.size() > 18) return std::nullopt;
  qint64 value = 0;
  for (QChar c : whole) value = value * 10 + (c.unicode() - u'0');

  // Half to even, decided on the digits so no binary fraction gets in the way.
  const QStringView frac = d->fraction;
  if (!frac.isEmpty()) {
    const int first = frac[0].unicode() - u'0';
    bool rest_nonzero = false;
    for (QChar c : frac.sliced(1)) rest_nonzero = rest_nonzero || c != u'0';
    // Rounding works on the magnitude, and the sign is applied afterwards. "2,5" stays 2 because 2
    // is even, "3,5" becomes 4, "2,51" becomes 3, and "-2,5" becomes -2.
    if (first > 5 || (first == 5 && (rest_nonzero || value % 2 == 1))) ++value;
  }
  return d->negative ? -value : value;
}

std::optional<qint16> whole_number16(QStringView text) {
  const auto v = whole_number(text);
  if (!v || *v < -32768 || *v > 32767) return std::nullopt;
  return static_cast<qint16>(*v);
}

}  // namespace settings
