#pragma once
// The item of an accessory order (carrega_grade_Acessorio).
//
// The window runs OCULTA_ITENS, empties TXTOCULTAS and txtsubsegmento, puts
// TXTPARES, and when found the item fields, lblbarra and txtpromocao (when
// present) in place; unlocks TXTPARES when asked; copies the grid into the
// hidden columns without showing them; shows msg_erro_preencher once per overflow.
#include <QString>
#include <QStringList>
#include <optional>

#include "orders/order_record.h"

namespace orders {

struct ItemAcessorio {
  // A record of the item was met: the fields below up to lblbarra are written.
  // Otherwise the window leaves them as the previous item left them.
  bool found = false;
  QString txtcodigo;
  QString txtcor;
  QString txtdescricao;
  QString txtpreco;  // empty for 8-field records
  QString txtsemana;
  QString txtbandeira;
  QString lblbarra;                    // the item's EAN-13 as written, no check digit added
  std::optional<QString> txtpromocao;  // not written for an 8-field record
  QString TXTPARES;                    // always written: the first record's quantity, or empty
  bool libera_pares = false;           // make TXTPARES editable (12-, 13- or 8-field first record)
  Grade grade;                         // 11-field records only; the window keeps the columns hidden
  int overflow = 0;                    // 11-field records that found all 14 columns taken
};

// chave_item is the entry chosen in cmb_referencia; linhas is List1.
ItemAcessorio carrega_grade_Acessorio(const QString& chave_item, const QStringList& linhas);

// Whether carrega_grade_Acessorio reads a record of this many fields.
bool acessorio_carregavel(qsizetype campos);

}  // namespace orders
