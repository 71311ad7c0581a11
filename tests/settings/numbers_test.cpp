/*
 * Tests the number parsing used for settings and order data. to_number reads settings values with
 * a comma or a period. reads_as_number decides what order text counts as a number. whole_number
 * and whole_number16 round to integers, halves to the even neighbour, within their ranges.
 */
#include "settings/numbers.h"

#include <gtest/gtest.h>

#include <QString>

using namespace settings;

TEST(Numbers, SettingsValuesTakeACommaOrAPeriod) {
  EXPECT_DOUBLE_EQ(*to_number(u"2,2"), 2.2);
  EXPECT_DOUBLE_EQ(*to_number(u" -1,5 "), -1.5);
  EXPECT_DOUBLE_EQ(*to_number(u"3.25"), 3.25);
  EXPECT_EQ(*to_number(u"0,3"), 0.3);  // converted as written, not summed digit by digit
  for (const char16_t* bad : {u"", u"  ", u"abc", u"1,2,3", u"1x", u",", u"-"})
    EXPECT_FALSE(to_number(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

// Order data accepts a sign, surrounding spaces and a comma decimal, but not a tab, a period or
// inner blanks.
TEST(Numbers, WhatReadsAsANumberInOrderData) {
  const struct {
    const char* text;
    bool number;
  } cases[] = {
      {"12", true},   {"  12  ", true}, {"007", true},  {"-3", true},  {"+3", true},     {"2,5", true},
      {",5", true},   {"", false},      {"   ", false}, {"A1", false}, {"1A", false},    {"1 2", false},
      {"1.5", false}, {"\t1", false},   {",", false},   {"-", false},  {"TOTAL", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reads_as_number(QString::fromUtf8(c.text)), c.number);
  }
}

// "2,5000000000000001" must give 3, although as a double it is exactly 2.5 and would round to 2,
// so the digits past double precision still count.
TEST(Numbers, HalvesRoundToTheEvenNeighbour) {
  const struct {
    const char* text;
    qint64 value;
  } cases[] = {
      {"2,5", 2}, {"3,5", 4}, {"2,51", 3},  {"2,4999", 2}, {"-2,5", -2},   {"-3,5", -4},
      {"0,5", 0}, {"1,5", 2}, {" 17 ", 17}, {"0012", 12},  {"2,50000", 2}, {"99999999999", 99999999999},
      {"1,6", 2}, {"2,5000000000000001", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(whole_number(QString::fromUtf8(c.text)), c.value);
  }
  EXPECT_EQ(whole_number(u"abc"), std::nullopt);
  EXPECT_EQ(whole_number(u"1234567890123456789"), std::nullopt);
  // A period is the thousands mark of order data: no whole number, not 1 or 2.
  EXPECT_EQ(whole_number(u"1.5"), std::nullopt);
}

TEST(Numbers, SixteenBitRangeEndsAtItsLimits) {
  EXPECT_EQ(whole_number16(u"32767"), 32767);
  EXPECT_EQ(whole_number16(u"-32768"), -32768);
  EXPECT_EQ(whole_number16(u"32767,4"), 32767);
  // 32767,5 is a half whose even neighbour is 32768, one past the 16-bit range.
  EXPECT_EQ(whole_number16(u"32767,5"), std::nullopt);  // rounds to 32768
  EXPECT_EQ(whole_number16(u"32768"), std::nullopt);
  EXPECT_EQ(whole_number16(u"-32769"), std::nullopt);
}
