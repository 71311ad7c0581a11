#pragma once
// The box-front run: one 40 x 45 mm label per pair of every size of the item's
// grid, two across, all sizes in one stream. Every size is looked up and
// checked before the document starts, so a run that stops has printed nothing.
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "orders/size_grid.h"
#include "labels/shared/print_state.h"
#include "print_run/run_frame.h"
#include "print_run/size_checks.h"

namespace labels::box_front {
class BoxFrontSurfaces;
}

namespace print_run {

// The loaded item as the window shows it.
struct ItemFrenteJanela : ItemGradeJanela {
  QString txtpreco, txtpromocao, txtsemana, txtbandeira;
  QString txtsubsegmento, txtcomplemento;
};

struct PlanoFrente : PlanoGrade {
  QString preco;       // the price the labels take, trimmed; "0,00" for a blank one
  bool com_preco = false;
};

// Looks every size with pairs up in the order's records (List1) and checks
// its codes, its quantity and the price. A test print's plan holds only the
// first size with pairs and a barcode, as two labels.
PlanoFrente planeja_frente(const QStringList& linhas, const ItemFrenteJanela& item,
                           bool teste = false);

// What the box-front labels use besides the page.
struct PecasFrente {
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  float fator_correcao;
  labels::box_front::BoxFrontSurfaces& surfaces;
  const QImage& pctlogo1;
  const QImage& pctlogo2;
  QString& txtbarra;
};

// Prints a checked plan: the run's page and margins, the header when asked
// for, each size's labels through the layout with or without price, then the
// document's end. False when nothing could be printed or the printer did not
// take the document.
bool imprime_frente(Execucao& execucao, PecasFrente& pecas, const ItemFrenteJanela& item,
                    const PlanoFrente& plano);

}  // namespace print_run
