#pragma once
// The item of a box-front, hidden or tag order (carrega_gradeFc), its product
// photo (pega_imagem) and the per-size code lookup (ret_codcomplemento).
//
// The window's carrega_gradeFc runs OCULTA_ITENS, empties TXTPARES, TXTOCULTAS,
// txtsubsegmento and txtcomplemento, then copies an ItemFrente: the item fields
// only when found, the grid always; shows msg_erro_preencher once per overflow;
// runs EXIBE_ITENS; finally puts pega_imagem of its txtcodigo into pctimage.
#include <QString>
#include <QStringList>

#include "orders/order_record.h"

namespace orders {

struct ItemFrente {
  // A record of the item was met: the fields up to txtpromocao are written.
  // Otherwise the window leaves them as the previous item left them.
  bool found = false;
  QString txtcodigo;
  QString txtcor;
  QString txtdescricao;
  QString txtpreco;  // empty for records without a price
  QString txtsemana;
  QString txtbandeira;
  QString txtpromocao;
  QString txtsubsegmento;  // always written: empty unless the first record has one
  QString txtcomplemento;  // always written: empty unless the first record has one
  Grade grade;             // always written: one column per record of the item, file order
  int overflow = 0;        // records that found all 14 columns taken
};

// chave_item is the entry chosen in cmb_referencia; linhas is List1.
ItemFrente carrega_gradeFc(const QString& chave_item, const QStringList& linhas);

// Whether carrega_gradeFc reads a record of this many fields.
bool frente_carregavel(qsizetype campos);

// The photo of an item code: program folder, "imagens", the trimmed code plus
// ".jpg" (the extension in any case). Empty when there is no such file, or when
// the code holds a path separator or ".." and would name a file elsewhere.
QString pega_imagem(const QString& program_folder, const QString& txtcodigo);

struct CodigosTamanho {
  QString lblbarra;   // EAN-13 of the size, a 12-digit code completed; empty when not found
  QString lblmaster;  // master code of the size; empty when not found
};

// The codes of one size of the item on the window (txtcodigo, txtdescricao,
// txtcor). m_numero is a grid caption as it stands; "0" reads an accessory
// record instead. Records too short for the reading are passed over.
CodigosTamanho ret_codcomplemento(const QStringList& linhas, const QString& m_numero, const QString& txtcodigo,
                                  const QString& txtdescricao, const QString& txtcor);

}  // namespace orders
