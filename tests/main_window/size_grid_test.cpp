/*
 * Checks the size grid both as pure functions and through the window. exibe_itens adds the extra
 * quantity to each filled box, rewrites the box as plain decimal, marks which columns show and
 * sums the pairs, with ocultas at twice the pairs. extra_quantity supplies that extra only while
 * the company panel is shown. The window test then drives the same steps through EXIBE_ITENS, a
 * focus change and OCULTA_ITENS.
 */
#include "main_window/size_grid.h"

#include <gtest/gtest.h>

#include "support/window_fixture.h"

using namespace main_window;

namespace {

// Fills the boxes from index 0; boxes past the given values keep their default empty text.
GridBoxes boxes(std::initializer_list<const char*> values) {
  GridBoxes b;
  int j = 0;
  for (const char* v : values) b[j++] = v;
  return b;
}

TEST(ExibeItens, ExtraAddedOnceToEveryFilledBoxZeroIncluded) {
  // With extra 2: 3 becomes 5, 0 becomes 2 and 5 becomes 7, while the empty box stays empty and
  // hidden; pairs are 5+2+7=14 and ocultas 28.
  GridBoxes b = boxes({"3", "", "0", "5"});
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
  // Leading zeros and surrounding blanks are dropped when the box is written back.
  GridBoxes b = boxes({"012", " 7 "});
  exibe_itens(b, 0);
  EXPECT_EQ(b[0], "12");
  EXPECT_EQ(b[1], "7");
  GridBoxes full;
  // Every box at 3000 sums to 42000, so the grid holds fourteen boxes and the total passes the
  // 32767 of a signed 16-bit value.
  full.fill("3000");
  const GridTotals t = exibe_itens(full, 0);
  EXPECT_EQ(t.pares, 42000);
  EXPECT_EQ(t.ocultas, 84000);
}

TEST(ExibeItens, ABoxThatIsNoNumberOrWouldOverflowIsLeftAlone) {
  // 32767+1000 and 32000+1000 both pass 32767, so those boxes keep their text and still show but
  // add nothing to the pairs, as does the box that is no number.
  GridBoxes b = boxes({"abc", "32767", "32000"});
  const GridTotals t = exibe_itens(b, 1000);
  EXPECT_EQ(b[0], "abc");
  EXPECT_EQ(b[1], "32767");
  EXPECT_EQ(b[2], "32000");
  EXPECT_TRUE(t.shown[0] && t.shown[1] && t.shown[2]);
  EXPECT_EQ(t.pares, 0);
}

TEST(ExtraQuantity, OnlyWhileTheCompanyPanelIsShown) {
  EXPECT_EQ(extra_quantity(true, "2"), 2);
  // A blank or a non-number gives no extra.
  EXPECT_EQ(extra_quantity(true, "  "), 0);
  EXPECT_EQ(extra_quantity(false, "2"), 0);
  EXPECT_EQ(extra_quantity(true, "x"), 0);
}

TEST(SizeGridWindow, ShowsFilledColumnsAndLeavingABoxRecomputesTotals) {
  testing_support::WindowFixture f;
  testing_support::write_startup_pictures(f.folder);
  auto& w = f.start();
  f.show();
  w.Frame2->show();
  w.txtlote->setText("2");
  w.Label7[0]->setText("37");
  w.txtnumero[0]->setText("3");
  w.Label7[3]->setText("40");
  w.txtnumero[3]->setText("0");
  // Frame2 shown and lot 2 make the extra 2: box 0 goes from 3 to 5, box 3 from 0 to 2, and the
  // totals are 7 and 14.
  w.EXIBE_ITENS();
  EXPECT_FALSE(w.txtnumero[0]->isHidden());
  EXPECT_TRUE(w.txtnumero[1]->isHidden());
  EXPECT_FALSE(w.txtnumero[3]->isReadOnly());
  EXPECT_EQ(w.txtnumero[0]->text(), "5");
  EXPECT_EQ(w.txtnumero[3]->text(), "2");
  EXPECT_EQ(w.TXTPARES->text(), "7");
  EXPECT_EQ(w.TXTOCULTAS->text(), "14");

  w.txtnumero[0]->setFocus();
  testing_support::WindowFixture::settle();
  w.txtnumero[0]->clear();
  // Leaving the emptied box recomputes the totals from the boxes as they stand: only the 2 counts,
  // and the extra is not added again.
  w.txtarquivo->setFocus();
  testing_support::WindowFixture::settle();
  EXPECT_FALSE(w.txtnumero[0]->isHidden());
  EXPECT_EQ(w.TXTPARES->text(), "2");
  EXPECT_EQ(w.TXTOCULTAS->text(), "4");

  // Hides the boxes and clears the size label set above.
  w.OCULTA_ITENS();
  EXPECT_TRUE(w.txtnumero[0]->isHidden());
  EXPECT_EQ(w.Label7[3]->text(), "");
}

}  // namespace
