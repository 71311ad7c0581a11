#pragma once
// The steps the hidden label, the accessory label and the tag repeat, each
// with its own boxes and positions (offsets in mm from the label origin).
#include <QString>

#include "labels/small/small_labels.h"
#include "labels/shared/barcode_paste.h"

namespace labels::small::steps {

inline const QString kCalibri = QStringLiteral("Calibri");
inline const QString kFranklinMedium = QStringLiteral("Franklin Gothic Medium");

struct Caixa {
  double x, y, w, h;  // mm
};

// The EAN-13 of the first 12 characters of txtbarra drawn on Picture1 and
// pasted whole into the box, its modules whole printer dots.
labels::shared::PastedBarcode desenha_ean13(SmallLabelContext& ctx, const Caixa& caixa);

// Room for a text starting at x that ends short of the symbol's left quiet
// zone and inside the label (right edge at label_right).
double room_before(const labels::shared::PastedBarcode& ean, double x, double label_right);
// Room for a text starting at x inside the label.
double room_in_label(double x, double label_right);

// Characters 1 to 6 of the code at x1 and 7 to 13 at x2, both at y, in the
// font the caller set.
void imprime_digitos_ean(platform::PrintSurface& printer, const QString& txtbarra, double x1,
                         double x2, double y);

// What the hidden label and the tag print above and beside the symbol, and
// their description block: reference, symbol, master code, digits, size by
// its length, then the three description lines when descricao_sem_tamanho or
// the size is not blank.
struct BlocoTexto {
  const QString& m_referencia;
  const QString& m_codigo;
  const QString& m_codbar;
  const QString& m_tamanho;
  const DescricaoLinhas& linhas;
  bool descricao_sem_tamanho;
};
void imprime_bloco_texto(SmallLabelContext& ctx, double x, double y, const BlocoTexto& bloco);

}  // namespace labels::small::steps
