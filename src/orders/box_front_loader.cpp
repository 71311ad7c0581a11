/*
 * Reads the item of a box-front, hidden or tag order from its data lines. carrega_gradeFc resolves
 * the item key through partes_da_chave and takes the item texts from the first record with that
 * code, description and colour. It then places every such record's size and pairs into the grid.
 * frente_layout uses a record's field count to say where the fields after 6 lie, and counts
 * outside 10 to 15 are passed over. pega_imagem finds the item's photo, and ret_codcomplemento
 * gives the EAN and master code of one size.
 */
#include "orders/box_front_loader.h"

#include "settings/shared_helpers.h"

#include <QDir>
#include <QFileInfo>

#include "orders/order_file.h"
#include "platform/text_codec.h"

namespace orders {
namespace {

using platform::trim_blanks;

// Where the fields after 6 lie for each loaded field count; -1: none.
struct FrenteLayout {
  int preco, semana, sufixo, bandeira, promocao, subsegmento, complemento;
};

// Indexed by count minus 10: a 13-field record reads layouts[3], with price in field 7, week 8,
// suffix 10, flag 9 and promotion 11.
const FrenteLayout* frente_layout(qsizetype count) {
  static const FrenteLayout layouts[] = {
      {-1, 7, 9, 8, 9, -1, -1},   // 10: field 9 is both promotion and week suffix
      {-1, 7, 10, 8, 9, -1, -1},  // 11
      {-1, 7, 10, 8, 9, -1, -1},  // 12
      {7, 8, 10, 9, 11, -1, -1},  // 13
      {7, 8, 10, 9, 11, 13, -1},  // 14
      {7, 8, 10, 9, 11, 13, 14},  // 15
  };
  if (count < 10 || count > 15) return nullptr;
  return &layouts[count - 10];
}

QString semana_frente(const QString& base, const QString& sufixo) {
  const QString s = trim_blanks(sufixo);
  // Only the suffix is trimmed: base "23" with suffix " B " gives "23/B", and with a blank suffix
  // just "23".
  return s.isEmpty() ? base : base + u'/' + s;
}

}  // namespace

bool frente_carregavel(qsizetype campos) { return frente_layout(campos) != nullptr; }

ItemFrente carrega_gradeFc(const QString& chave_item, const QStringList& linhas) {
  ItemFrente item;
  const auto key = partes_da_chave(chave_item, linhas, TipoArquivo::A, false);
  if (!key) return item;
  for (const QString& linha : linhas) {
    const FieldViews f = field_views(linha);
    const FrenteLayout* l = frente_layout(f.size());
    if (!l) continue;
    // A record matches on the first 7 characters of field 6, on field 4 and on field 1, each
    // compared trimmed, so blanks around the key's parts do not matter.
    if (!same_trimmed(item_code(f[6]), (*key)[0]) || !same_trimmed(f[4], (*key)[1]) || !same_trimmed((*key)[2], f[1]))
      continue;
    if (!item.found) {
      item.found = true;
      item.txtcodigo = item_code(f[6]).toString();
      item.txtcor = f[1].toString();
      item.txtdescricao = f[4].toString();
      item.txtpreco = l->preco < 0 ? QString() : f[l->preco].toString();
      item.txtsemana = semana_frente(f[l->semana].toString(), f[l->sufixo].toString());
      item.txtbandeira = f[l->bandeira].toString();
      item.txtpromocao = f[l->promocao].toString();
      if (l->subsegmento >= 0) item.txtsubsegmento = f[l->subsegmento].toString();
      if (l->complemento >= 0) item.txtcomplemento = f[l->complemento].toString();
    }
    // Every matching record, the first included, takes a grid column, with field 2 as its size and
    // field 0 as its pairs.
    if (!item.grade.place(f[2].toString(), f[0].toString())) ++item.overflow;
  }
  return item;
}

QString pega_imagem(const QString& program_folder, const QString& txtcodigo) {
  const QString code = trim_blanks(txtcodigo);
  if (code.contains(u'/') || code.contains(u'\\') || code.contains(u"..")) return {};
  const QDir imagens(QDir(program_folder).filePath(QStringLiteral("imagens")));
  const QString name = code + QStringLiteral(".jpg");
  // The exact name is tried first, so the folder is listed only when that fails.
  if (QFileInfo(imagens.filePath(name)).isFile()) return imagens.filePath(name);
  // Photos are copied from Windows, where names match in any case.
  const QStringList files = imagens.entryList(QDir::Files);
  for (const QString& file : files)
    if (file.compare(name, Qt::CaseInsensitive) == 0) return imagens.filePath(file);
  return {};
}

CodigosTamanho ret_codcomplemento(const QStringList& linhas, const QString& m_numero, const QString& txtcodigo,
                                  const QString& txtdescricao, const QString& txtcor) {
  CodigosTamanho codes;
  const bool acessorio = m_numero == u"0";
  // Fields read: item code, description, EAN, master code; colour is field 1.
  const int codigo = acessorio ? 7 : 6, descricao = acessorio ? 3 : 4, ean = acessorio ? 6 : 5;
  // In both layouts the code field is the highest index read, so this one count covers every field
  // the loop touches.
  const qsizetype needed = codigo + 1;
  for (const QString& linha : linhas) {
    const FieldViews f = field_views(linha);
    if (f.size() < needed) continue;
    // The size first: it rules out most records, and a description can be
    // megabytes long.
    if (!acessorio && f[2] != m_numero) continue;
    if (!same_trimmed(item_code(f[codigo]), txtcodigo) || !same_trimmed(f[1], txtcor) ||
        !same_trimmed(f[descricao], txtdescricao))
      continue;
    codes.lblbarra = trim_blanks(f[ean]).toString();
    codes.lblmaster = trim_blanks(f[codigo]).toString();
    // A 12-digit EAN gets settings::ret_digito_ean's result appended from its second character on;
    // any other length is kept as read.
    if (codes.lblbarra.size() == 12) codes.lblbarra += settings::ret_digito_ean(codes.lblbarra).mid(1);
    break;
  }
  return codes;
}

}  // namespace orders
