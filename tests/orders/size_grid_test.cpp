/*
 * Checks exibe_itens, which adds an extra quantity to each filled grid box, rewrites the box as a
 * plain number, and returns which boxes are shown along with the totals pares and ocultas. soma
 * recomputes the totals from the boxes as they stand. Both read boxes through grid_number, which
 * accepts only whole numbers in the signed 16-bit range. extra_quantity gives the extra only while
 * the company panel is shown.
 */
#include "orders/size_grid.h"

#include <gtest/gtest.h>


using namespace orders;

namespace {

GridBoxes boxes(std::initializer_list<const char*> values) {
  GridBoxes b;
  int j = 0;
  // Values fill the boxes from the first in order; the rest keep their default text.
  for (const char* v : values) b[j++] = v;
  return b;
}

TEST(ExibeItens, ExtraAddedOnceToEveryFilledBoxZeroIncluded) {
  GridBoxes b = boxes({"3", "", "0", "5"});
  // 3+2=5, the empty box stays empty and hidden, 0+2=2 and 5+2=7, so pares is 5+2+7 = 14. In both
  // tests ocultas comes out twice pares.
  const GridTotals t = exibe_itens(b, 2);
  EXPECT_EQ(b[0], "5");
  EXPECT_EQ(b[1], "");
  EXPECT_EQ(b[2], "2");
  EXPECT_EQ(b[3], "7");
  EXPECT_TRUE(t.shown[0] && !t.shown[1] && t.shown[2] && t.shown[3] && !t.shown[4]);
  EXPECT_EQ(t.pares, 14);
  EXPECT_EQ(t.ocultas, 28);
}

TEST(ExibeItens, PlainDecimalAndTotalsPast16Bits) {
  GridBoxes b = boxes({"012", " 7 "});
  exibe_itens(b, 0);
  EXPECT_EQ(b[0], "12");
  EXPECT_EQ(b[1], "7");
  GridBoxes full;
  // Fourteen boxes of 3000 give 42000, beyond 16 bits, so the totals themselves are not limited to
  // 16 bits.
  full.fill("3000");
  const GridTotals t = exibe_itens(full, 0);
  EXPECT_EQ(t.pares, 42000);
  EXPECT_EQ(t.ocultas, 84000);
}

TEST(ExibeItens, ABoxThatIsNoNumberOrWouldOverflowKeepsItsTextAndCountsAsItReads) {
  GridBoxes b = boxes({"abc", "32767", "32000", "7"});
  // "32767"+1000 and "32000"+1000 would pass 32767, so those boxes keep their text. They still
  // count as read, while "abc" counts nothing but is still shown.
  const GridTotals t = exibe_itens(b, 1000);
  EXPECT_EQ(b[0], "abc");
  EXPECT_EQ(b[1], "32767");
  EXPECT_EQ(b[2], "32000");
  EXPECT_EQ(b[3], "1007");
  EXPECT_TRUE(t.shown[0] && t.shown[1] && t.shown[2]);
  EXPECT_EQ(t.pares, 32767 + 32000 + 1007);
  // The totals after an edit read the boxes the same way.
  EXPECT_EQ(soma(b).pares, t.pares);
}

TEST(GridNumber, WholePairsOnlyWithinSixteenBits) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"3", 3},          {" 012 ", 12},      {"0", 0},           {"-3", -3},
      {"32767", 32767},  {"-32768", -32768}, {"32768", {}},      {"1,5", {}},
      {"0,4", {}},       {"2,0", {}},        {"x", {}},          {"-", {}},
      {"", {}},          {"1.000", {}},      {"9999999999", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(grid_number(text), value) << text;
  // Totals read the boxes the same way: a part of a pair counts nothing.
  EXPECT_EQ(soma(boxes({"2", "1,5", "-1"})).pares, 1);
}

TEST(ExtraQuantity, OnlyWhileTheCompanyPanelIsShown) {
  EXPECT_EQ(extra_quantity(true, "2"), 2);
  EXPECT_EQ(extra_quantity(true, "  "), 0);
  EXPECT_EQ(extra_quantity(false, "2"), 0);
  // A blank or non-numeric extra counts as 0.
  EXPECT_EQ(extra_quantity(true, "x"), 0);
}

}  // namespace
