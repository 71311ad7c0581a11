#pragma once
// A text width for the measuring tests: one millimetre a character, nothing
// for a zero-width one, and a pair "AV" kerned 0.4 mm closer, so widths do
// not simply add up across a cut. It counts what it measured.
#include <QString>

namespace testing_support {

inline constexpr QChar kZeroWidth(0x200B);

struct Ruler {
  mutable qsizetype measured = 0;  // characters measured so far
  double operator()(const QString& t) const {
    measured += t.size();
    double w = 0;
    for (QChar c : t) w += c == kZeroWidth ? 0 : 1;
    return w - 0.4 * t.count(QStringLiteral("AV"));
  }
};

}  // namespace testing_support
