#pragma once
// The pack-accessory run: one 40 x 45 mm label per pack of the loaded material,
// from the first to the last pack chosen, two across on the box-front stock,
// with the pack-accessory margins.
#include <QImage>
#include <QString>
#include <QStringList>

#include "labels/shared/print_state.h"
#include "print_run/run_frame.h"

namespace labels::box_front {
class PackAccessorySurfaces;
}

namespace print_run {

// The pack panel as the window shows it.
struct ItemPackJanela {
  QString txtdescricaopack, txtcodigomaterial, txtuc, txtqtdpack, txtqtepack;
  QString txtbandeira;             // the item panel's price band
  QString cmb_vol11, cmb_vol22;    // "Pack Inicial", "Pack Final"
  int cmb_vol11_count = 0;
  bool chkpdf = false, chklog = false;
};

struct FaixaPacks {
  QString volInicial, volFinal;
};

// The description as the pack label prints it: without its line breaks. One
// that is blank then prints no description and is refused as a blank one is.
QString descricao_do_pack(const QString& txtdescricaopack);

// The pack range of the two pickers: a last pack below the first, or a picker
// that shows no number, prints the first pack alone.
FaixaPacks faixa_de_packs(const QString& cmb_vol11, const QString& cmb_vol22);

// What the pack-accessory label uses and writes back besides the page.
struct PecasPack {
  labels::shared::PrintState& estado;
  QString& fonte_etiqueta;
  labels::box_front::PackAccessorySurfaces& surfaces;
  const QImage& pctlogo1;
  const QImage& pctlogo2;
  const QStringList& List1;
  QString& txtuc;
  QString& lblqtepack;
  QString &txtx1, &txtx2, &txty1, &txt190, &txt190a, &txtmax;
  QString program_folder;
};

// The quantity of the material's first pack (txtqtepack) when it is blank or
// does not fit a 16-bit count: the message naming that pack that stops the
// run before it starts; empty when it fits.
QString verifica_qtepack(const QStringList& List1, const ItemPackJanela& item);

// Every pack of the range that would print, checked before the document
// starts on the job's printer: a quantity that is no 16-bit count above 0, a
// blank UC code, one holding a character code set B cannot encode, or one
// too long for whole-dot modules in its 42 mm at the printer's resolution,
// gives the message naming the pack that stops the run; empty when all can
// print.
QString verifica_codigos_uc(Execucao& execucao, const QStringList& List1, const ItemPackJanela& item);

// The run: page, margins from the "a" keys, the header when asked for, the
// pack labels when the first pack has a quantity, the document's end. A
// description that the labels cannot hold whole, even condensed, stops it
// before anything prints, with a message naming the material. False when
// nothing could be printed or the printer did not take the document.
bool imprime_pack_acessorio(Execucao& execucao, PecasPack& pecas, const ItemPackJanela& item);

}  // namespace print_run
