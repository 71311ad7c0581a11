/*
 * Loads the accessory item chosen in cmb_referencia from the order lines. The chosen entry is
 * split into code, description and colour. Each line is split into fields, and lines whose field
 * count is accepted are compared with that key. The first matching line fills the item fields.
 * Each matching 11-field line, the first one included, adds its quantity to the size grid.
 */
#include "orders/accessory_loader.h"

#include "orders/order_file.h"
#include "platform/text_codec.h"

namespace orders {
namespace {

using platform::trim_blanks;

QString semana_acessorio(const QStringList& f) {
  // An 8-field record has no field 9, so field 4 is returned untrimmed.
  if (f.size() == 8) return f[4];
  const QString sufixo = trim_blanks(f[9]);
  // Example: f[4] " 12 " and f[9] "A" give "12/A". A blank f[9] gives f[4] as written.
  return sufixo.isEmpty() ? f[4] : trim_blanks(f[4]) + u'/' + sufixo;
}

}  // namespace

bool acessorio_carregavel(qsizetype campos) {
  return campos == 8 || campos == 11 || campos == 12 || campos == 13;
}

ItemAcessorio carrega_grade_Acessorio(const QString& chave_item, const QStringList& linhas) {
  ItemAcessorio item;
  const auto key = partes_da_chave(chave_item, linhas, TipoArquivo::C, false);
  // Without a key, found stays false and the window keeps the previous item's fields.
  if (!key) return item;
  for (const QString& linha : linhas) {
    const QStringList f = split_fields(linha);
    if (!acessorio_carregavel(f.size())) continue;
    const bool grade = f.size() == 11;
    // The 11-field layout carries the bare item code in field 7.
    const QString codigo = grade ? trim_blanks(f[7]) : item_code(trim_blanks(f[7]));
    // The code is compared trimmed with key part 0, the description (field 3) with part 1, and the
    // colour (field 1) with part 2.
    if (codigo != trim_blanks((*key)[0]) || !same_trimmed(f[3], (*key)[1]) || !same_trimmed(f[1], (*key)[2])) continue;
    if (!item.found) {
      item.found = true;
      item.txtcodigo = item_code(f[7]);
      item.txtcor = f[1];
      item.txtdescricao = f[3];
      item.txtpreco = f.size() == 8 ? QString() : f[8];
      item.txtsemana = semana_acessorio(f);
      item.txtbandeira = f[5];
      item.TXTPARES = f[0];
      if (f.size() != 8) item.txtpromocao = f[10];
      item.lblbarra = f[6];
      item.libera_pares = !grade;
    }
    // place returns false when every column is taken, and each such record adds one to overflow.
    if (grade && !item.grade.place(f[2], f[0])) ++item.overflow;
  }
  return item;
}

}  // namespace orders
