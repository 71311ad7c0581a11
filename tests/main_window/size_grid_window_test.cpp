/*
 * Drives the size grid through the window. With the company panel shown and lot 2, EXIBE_ITENS
 * raises the filled boxes by 2 and totals 7 pairs and 14 ocultas. Clearing a box and leaving it
 * keeps its column shown and recomputes the totals to 2 and 4, without adding the extra again.
 * OCULTA_ITENS hides the boxes and clears the size label.
 */
#include <gtest/gtest.h>

#include "main_window/frm_padrao.h"
#include "support/window_fixture.h"

namespace {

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
  w.txtarquivo->setFocus();
  testing_support::WindowFixture::settle();
  EXPECT_FALSE(w.txtnumero[0]->isHidden());
  EXPECT_EQ(w.TXTPARES->text(), "2");
  EXPECT_EQ(w.TXTOCULTAS->text(), "4");

  w.OCULTA_ITENS();
  EXPECT_TRUE(w.txtnumero[0]->isHidden());
  EXPECT_EQ(w.Label7[3]->text(), "");
}

}  // namespace
