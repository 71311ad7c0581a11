#include "settings/numbers.h"

#include <gtest/gtest.h>

using namespace settings;

TEST(Numbers, DecimalCommaAndBlanks) {
  EXPECT_DOUBLE_EQ(*to_number("2,2"), 2.2);
  EXPECT_DOUBLE_EQ(*to_number(" -1,5 "), -1.5);
  EXPECT_DOUBLE_EQ(*to_number("3.25"), 3.25);
  for (const char* bad : {"", "  ", "abc", "1,2,3", "1x", ",", "-"})
    EXPECT_FALSE(to_number(bad).has_value()) << bad;
}

TEST(Numbers, WholeNumbersRoundHalfToEvenWithin16Bits) {
  const std::pair<const char*, int> cases[] = {
      {"2,5", 2}, {"3,5", 4}, {"-2,5", -2}, {"0,5", 0}, {"1,6", 2}, {"32767", 32767}, {"-32768", -32768}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(*to_int16(text), expected) << text;
  EXPECT_FALSE(to_int16("32768").has_value());
  EXPECT_FALSE(to_int16("-32769").has_value());
  EXPECT_EQ(*to_int16("32767,4"), 32767);
}
