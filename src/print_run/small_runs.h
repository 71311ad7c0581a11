#pragma once
// The runs of the small labels: the hidden labels and the tags (two per pair
// of every size of the item's grid) and the accessory labels (the item's
// quantity), two across on their stocks. Every size is looked up and checked
// before the document starts, so a run that stops has printed nothing.
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "orders/size_grid.h"
#include "labels/small/small_labels.h"
#include "print_run/box_front_run.h"
#include "labels/shared/print_state.h"
#include "print_run/run_frame.h"

namespace platform {
class PictureSurface;
}

namespace print_run {

// The 40 x 20 mm stocks and the tag page, twips.
inline constexpr int kPaginaOcultaLarguraTwips = 9000, kPaginaOcultaAlturaTwips = 1165;
inline constexpr int kPaginaAcessorioAlturaTwips = 1200;
inline constexpr int kPaginaTagLarguraTwips = 12000, kPaginaTagAlturaTwips = 8000;
inline constexpr labels::shared::TwoAcrossMargins kMargensOcultaPadrao{3, 45, 3};
// The 40 x 20 mm label; the tag, 55 mm high, its text block's lines ending
// within 40 mm of its column margin.
inline constexpr EtiquetaMm kEtiquetaOculta{40, 20}, kEtiquetaTag{40, 55};

using ItemOcultaJanela = ItemGradeJanela;
using PlanoOculta = PlanoGrade;

// Each size with pairs looked up in the order's records: a size without
// master code or EAN-13 stops the run with "Erro - 1012 ...", a code that is
// not a valid EAN-13 or a label count (twice the pairs, halves to even) that
// does not fit the 16-bit count with a message naming the size.
// A test print's plan holds only the first size with pairs and a barcode, as
// two labels, whether its master code is blank or not.
PlanoOculta planeja_oculta(const QStringList& linhas, const ItemOcultaJanela& item,
                           bool teste = false);

// The hidden/accessory margins from the settings file for a page of that
// height: 3, 45 and 3 for a missing file and each key that is missing or blank.
MargensLidas<labels::shared::TwoAcrossMargins> margens_oculta(const QString& arquivo_ini,
                                                              int altura_pagina_twips);

// Reads the six tag margins from the settings file for that page: 10, 30, 5,
// 45, 25 and 70 for a missing file, a key that is missing or blank, and a
// stored 0. The message refusing the run when a value is refused ("" when
// none is).
QString carrega_margens_tag(const QString& arquivo_ini, labels::shared::PrintState& estado,
                            const PaginaTwips& pagina);

// The tag page's height as the run ("alturatag") and the test print (the
// dialog's height box) both read it: 8000 twips for a blank text; otherwise
// whole twips, blanks around, from the 55 mm of the tag itself (a shorter page
// holds no tag) to 32767 (578 mm, the most the test print ever read, longer
// than any row of tags). nullopt for any other text: it is refused.
inline constexpr int kAlturaTagMinimaTwips = 3118, kAlturaTagMaximaTwips = 32767;
std::optional<int> altura_tag_twips(const QString& texto);
// The message refusing a height text, naming it and the heights taken.
QString altura_tag_recusada(const QString& texto);

// What the small labels use besides the page.
struct PecasPequenas {
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  float fator_correcao;
  platform::PictureSurface& Picture1;
  QString& txtbarra;
  const QImage &pctlogo1, &pctlogo2, &pctbase, &pctcouro, &pcttecido, &pctsintetico;
  QString cmbcabedal, cmbforro, cmbsola;  // composition lists
  QString txtcliente;                     // company, for the tag header
};

// The layouts' view of the pieces on the given printer, for the runs and the
// calibration test prints.
labels::small::SmallLabelContext contexto(platform::PrintSurface& printer, PecasPequenas& p);

// The hidden run of a checked plan: page, margins, banner letter, the header
// "OCULTA" when asked for, each size's labels, the document's end. False
// when nothing could be printed or the printer did not take the document.
bool imprime_oculta(Execucao& execucao, PecasPequenas& pecas, const ItemOcultaJanela& item,
                    const PlanoOculta& plano);

// The tag run of a checked plan, with the tag header when asked for; rotacao
// takes the layout of the rotation option (a test print only). A run whose
// "alturatag" altura_tag_twips refuses shows that message and prints nothing.
bool imprime_tag(Execucao& execucao, PecasPequenas& pecas, const ItemOcultaJanela& item,
                 const PlanoOculta& plano, bool rotacao = false);

// The accessory item as the window shows it.
struct ItemAcessorioJanela {
  QString txtcodigo, txtcor, txtdescricao, lblbarra, TXTPARES, txtpreco;
  QString txtbandeira, txtsemana, txtpromocao;
};

// The message that stops an accessory run before it starts: an item code that
// is not a valid EAN-13, a quantity that is not a whole number of labels from
// 1 up, or a price the label would print wrong (the box front's rule). A test
// print always prints two labels, so it does not read the quantity.
QString verifica_acessorio(const ItemAcessorioJanela& item, bool teste = false);

// The accessory run: the item checked (a refusal is shown and nothing
// printed), page, margins, banner letter, one layout call for the item's
// quantity with the price trimmed (a blank price is "0,00"), the document's end.
bool imprime_acessorio(Execucao& execucao, PecasPequenas& pecas, const ItemAcessorioJanela& item);

}  // namespace print_run
