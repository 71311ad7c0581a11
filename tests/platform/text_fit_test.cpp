// How much of a text can reach its room, found without measuring the rest:
// the same answers as measuring every prefix, with work that follows the
// answer, not the text.
#include "platform/text_fit.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "support/ruler.h"

namespace {

using platform::first_fitting;
using platform::kNarrowestScale;
using platform::most_characters;
using platform::prefix_within;
using platform::reaching_length;

using testing_support::kZeroWidth;
using testing_support::Ruler;

qsizetype every_prefix_within(const QString& text, double limit, qsizetype most) {
  const Ruler ruler;
  qsizetype n = 0;
  while (n < std::min(most, text.size()) && ruler(text.left(n + 1)) <= limit) ++n;
  return n;
}

TEST(PrefixWithin, SameAnswerAsMeasuringEveryPrefix) {
  QRandomGenerator random(7);
  const QString alphabet = QStringLiteral("AV V") + kZeroWidth;
  for (int round = 0; round < 400; ++round) {
    QString text;
    const int length = random.bounded(90);
    for (int i = 0; i < length; ++i) text += alphabet[random.bounded(alphabet.size())];
    const double limit = random.bounded(40) - 1 + 0.5 * random.bounded(2);
    const qsizetype most = random.bounded(100);
    SCOPED_TRACE(testing::Message() << text.toStdString() << " limit " << limit << " most " << most);
    EXPECT_EQ(prefix_within(text, limit, Ruler(), most), every_prefix_within(text, limit, most));
  }
}

TEST(PrefixWithin, AMegabyteTextIsMeasuredAboutAsFarAsTheAnswer) {
  const QString text = QString(1 << 20, QLatin1Char('A'));
  const Ruler ruler;
  EXPECT_EQ(prefix_within(text, 300, ruler, text.size()), 300);
  EXPECT_LT(ruler.measured, 10 * 300);
}

TEST(ReachingLength, WhatReachesARoomAtTheNarrowestCondensing) {
  // One millimetre a character, dots of 0.125 mm: a room of 4 mm takes what
  // measures 40 mm or less, and no more than two characters a dot of it.
  const double room = 4, dot = 0.125;
  ASSERT_EQ(most_characters(room, dot), 640);
  const struct {
    const char* name;
    QString text;
    qsizetype reaching;
  } cases[] = {
      {"ordinary text, whole", QStringLiteral("TENIS"), 5},
      {"as wide as it can be condensed", QString(40, QLatin1Char('A')), 40},
      {"wider: its start", QString(1 << 20, QLatin1Char('A')), 40},
      {"no room taken: as many as the dots allow", QString(1 << 20, kZeroWidth), 640},
      {"a pair not split at the end",
       QString(39, QLatin1Char('A')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "BB", 39},
      {"empty", QString(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each half of the pair measures a millimetre, as a letter does.
    const auto width = [](const QString& t) {
      double w = 0;
      for (QChar ch : t) w += ch == kZeroWidth ? 0 : 1;
      return w;
    };
    EXPECT_EQ(reaching_length(c.text, room, dot, width), c.reaching);
  }
  const auto mm = [](const QString& t) { return double(t.size()); };
  EXPECT_EQ(reaching_length(QStringLiteral("ABC"), 0, dot, mm), 0);
  EXPECT_EQ(reaching_length(QStringLiteral("ABC"), -1, dot, mm), 0);
  // Printed without condensing, a text reaches as far as the room.
  EXPECT_EQ(reaching_length(QString(100, QLatin1Char('A')), room, dot, mm, 1), 4);
  EXPECT_EQ(kNarrowestScale, 0.1);
}

TEST(FirstFitting, SameSizeAsTryingEveryOneInTurn) {
  for (int count = 1; count <= 260; count += 7) {
    for (int fits_from = 0; fits_from <= count + 1; ++fits_from) {
      int tries = 0;
      const int found = first_fitting(count, [&](int i) {
        ++tries;
        return i >= fits_from;
      });
      SCOPED_TRACE(testing::Message() << count << " sizes, fits from " << fits_from);
      EXPECT_EQ(found, std::min(fits_from, count - 1));
      EXPECT_LE(tries, 2 * 9 + 1);
    }
  }
}

}  // namespace
