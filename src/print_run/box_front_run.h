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
#include "print_run/print_state.h"
#include "print_run/run_frame.h"

namespace labels::box_front {
class BoxFrontSurfaces;
}

namespace print_run {

// The loaded item as the window shows it.
struct ItemFrenteJanela {
  QString txtcodigo, txtcor, txtdescricao, txtpreco, txtpromocao, txtsemana, txtbandeira;
  QString txtsubsegmento, txtcomplemento;
  std::array<QString, orders::kGridColumns> tamanhos;  // Label7 captions
  std::array<QString, orders::kGridColumns> pares;     // txtnumero texts
};

// The labels of one size.
struct TamanhoAImprimir {
  QString tamanho;
  QString lblbarra;   // EAN-13, 13 digits
  QString lblmaster;
  std::int16_t qte = 0;
};

struct PlanoFrente {
  std::vector<TamanhoAImprimir> tamanhos;  // grid order
  QString preco;       // the price the labels take, trimmed; "0,00" for a blank one
  bool com_preco = false;
  QString erro;        // not empty: the message that stops the run before it starts
  QString lblbarra, lblmaster;  // codes of the last size looked up
  bool consultou = false;       // some size was looked up (lblbarra/lblmaster are its)
};

// Looks every size with pairs up in the order's records (List1) and checks
// its codes, its quantity and the price. A test print's plan holds only the
// first size with pairs and a barcode, as two labels.
PlanoFrente planeja_frente(const QStringList& linhas, const ItemFrenteJanela& item,
                           bool teste = false);

// What the box-front labels use besides the page.
struct PecasFrente {
  PrintState& estado;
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
