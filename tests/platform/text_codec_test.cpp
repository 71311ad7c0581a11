#include "platform/text_codec.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(encode_cp1252(decode_cp1252(all)), all);
  EXPECT_EQ(decode_cp1252("\x80\x9C\xE7"), QString::fromUtf8("€œç"));
  EXPECT_EQ(encode_cp1252(QString::fromUtf8("漢")), "?");
}

TEST(Lines, AnyLineEndSplitsAndAFinalOneAddsNothing) {
  EXPECT_EQ(split_lines("a\r\nb\rc\nd\r\n"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(split_lines("a\n\nb"), (QStringList{"a", "", "b"}));
  EXPECT_TRUE(split_lines("").isEmpty());
  // The views are the same lines.
  for (const QString text : {"a\r\nb\rc\nd\r\n", "a\n\nb", "", "\r\r\n\n", "x"}) {
    QStringList viewed;
    for (QStringView line : line_views(text)) viewed << line.toString();
    EXPECT_EQ(viewed, split_lines(text)) << text.toStdString();
  }
}

TEST(TrimBlanks, RemovesSpacesOnlyNotTabsOrLineEnds) {
  for (const auto& [text, trimmed] : {std::pair<QString, QString>{"  a b  ", "a b"},
                                      {"\ta\t", "\ta\t"},
                                      {"   ", ""},
                                      {"x", "x"}}) {
    EXPECT_EQ(trim_blanks(text), trimmed);
    EXPECT_EQ(trim_blanks(QStringView(text)), trimmed);
  }
}
