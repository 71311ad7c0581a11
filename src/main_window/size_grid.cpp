// The size grid: which boxes show, the totals under it, and their update when
// a box is left.
#include "main_window/frm_padrao.h"

namespace main_window {

// Leaving any grid box recomputes the totals from every box.
void FrmPadrao::connect_grid_events() {
  for (CampoTexto* box : txtnumero) connect(box, &CampoTexto::left, this, &FrmPadrao::soma);
}

// Each column is emptied and hidden, caption and box alike; EXIBE_ITENS shows them again.
void FrmPadrao::OCULTA_ITENS() {
  for (int j = 0; j < kGridColumns; ++j) {
    Label7[j]->clear();
    Label7[j]->hide();
    txtnumero[j]->clear();
    txtnumero[j]->hide();
  }
}

GridBoxes FrmPadrao::grid_boxes() const {
  GridBoxes boxes;
  for (int j = 0; j < kGridColumns; ++j) boxes[j] = txtnumero[j]->text();
  return boxes;
}

void FrmPadrao::show_totals(const GridTotals& totals) {
  TXTPARES->setText(QString::number(totals.pares));
  TXTOCULTAS->setText(QString::number(totals.ocultas));
}

void FrmPadrao::EXIBE_ITENS() {
  // boxes is a copy that exibe_itens may change, and those changed texts go back into the boxes it
  // shows.
  GridBoxes boxes = grid_boxes();
  // The extra quantity takes txtlote into account according to whether Frame2 shows.
  const GridTotals totals =
      orders::exibe_itens(boxes, orders::extra_quantity(Frame2->isVisible(), txtlote->text()));
  for (int j = 0; j < kGridColumns; ++j) {
    // Hidden columns are not touched, so they keep their text and stay read-only.
    if (!totals.shown[j]) continue;
    Label7[j]->show();
    txtnumero[j]->show();
    txtnumero[j]->setReadOnly(false);
    txtnumero[j]->setText(boxes[j]);
  }
  show_totals(totals);
}

// Totals from the boxes' current text, without showing or hiding any column.
void FrmPadrao::soma() { show_totals(orders::soma(grid_boxes())); }

}  // namespace main_window
