// Splitting and wrapping long descriptions: the same answers as measuring
// every prefix, with work that grows with the text, not with its square.
#include "labels/shared/text_measure.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "labels/box_front/pack_accessory.h"
#include "support/ruler.h"

namespace {

using labels::shared::first_prefix_reaching;

using testing_support::kZeroWidth;
using testing_support::Ruler;

qsizetype every_prefix(const QString& text, double limit, const Ruler& ruler) {
  for (qsizetype n = 1; n <= text.size(); ++n)
    if (ruler(text.left(n)) >= limit) return n;
  return text.size();
}

TEST(FirstPrefixReaching, SameCutAsMeasuringEveryPrefix) {
  QRandomGenerator random(11);
  const QString alphabet = QStringLiteral("AV V") + kZeroWidth;
  for (int round = 0; round < 300; ++round) {
    QString text;
    const int length = 1 + random.bounded(80);
    for (int i = 0; i < length; ++i) text += alphabet[random.bounded(alphabet.size())];
    const Ruler ruler;
    const double limit = 0.5 + random.bounded(20);
    if (ruler(text) <= limit) continue;
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(first_prefix_reaching(text, limit, ruler), every_prefix(text, limit, ruler));
  }
}

TEST(FirstPrefixReaching, SixteenThousandZeroWidthCharactersAreMeasuredAFewTimesOnly) {
  const QString text = QString(16000, kZeroWidth) + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  const Ruler ruler;
  EXPECT_EQ(first_prefix_reaching(text, 32, ruler), 16000 + 32);
  // Every prefix would be some 128 million characters.
  EXPECT_LT(ruler.measured, 10 * text.size());
}

TEST(PackDescriptionWrapWork, LinearInTheText) {
  // 4,000 words of zero-width characters fit one wide line: building that
  // line by measuring it whole after every word would be quadratic.
  QString text;
  for (int i = 0; i < 4000; ++i) text += QString(4, kZeroWidth) + u' ';
  const Ruler ruler;
  const auto lines = labels::box_front::wrap_description(text, 32767, ruler);
  EXPECT_EQ(lines[0], text + u' ');
  EXPECT_LT(ruler.measured, 4 * text.size());
}

TEST(PackDescriptionWrapWork, TheLineItselfDecidesNearTheLimit) {
  // A font that kerns " V" by 1.2 mm: the pieces "ABCA " and "VVVVV " sum to
  // 11 mm, the line "ABCA VVVVV " measures 9.8 mm and fits in 10.
  const auto kerned = [](const QString& t) { return t.size() - 1.2 * t.count(QStringLiteral(" V")); };
  EXPECT_EQ(labels::box_front::wrap_description("ABCA VVVVV", 10, kerned)[0], "ABCA VVVVV ");
  EXPECT_EQ(labels::box_front::wrap_description("ABCA VVVVV", 9, kerned)[0], "ABCA ");
}

}  // namespace
