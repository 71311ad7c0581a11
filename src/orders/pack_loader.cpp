/*
 * Loads a pack-accessory material from the order's lines. carrega_Pack_Acessorio takes its texts
 * from the first record whose field 2, trimmed, is the material, sums the quantities of all such
 * records and lists one pack number per line. primeiro_pack finds records by material and
 * ret_codPackAcessorio by pack number. regra_faixa_pack keeps the pack range's start at or below
 * its end.
 */
#include "orders/pack_loader.h"

#include "settings/numbers.h"
#include "orders/order_file.h"
#include "orders/order_record.h"
#include "orders/shipping_loader.h"
#include "platform/text_codec.h"

namespace orders {
namespace {

using platform::trim_blanks;

// Fields 0 to 4 hold everything a pack record is read for.
constexpr qsizetype kPackFields = 5;

// material trimmed.
bool do_material(const QStringList& f, const QString& material) {
  return f.size() >= kPackFields && trim_blanks(f[2]) == material;
}

}  // namespace

ItemPack carrega_Pack_Acessorio(const QString& chave_item, const QStringList& linhas) {
  ItemPack item;
  if (trim_blanks(chave_item).isEmpty()) return item;
  const auto key = partes_da_chave(chave_item, linhas, TipoArquivo::PA, false);
  // Without resolved parts, the material is the text before the first "|", or all of it when there
  // is none.
  const QString material = key ? trim_blanks((*key)[0]) : trim_blanks(chave_item.section(u'|', 0, 0));
  qint64 total = 0;
  bool first = true;
  for (const QString& linha : linhas) {
    const QStringList f = split_fields(linha);
    if (!do_material(f, material)) continue;
    if (first) {
      first = false;
      item.txtdescricaopack = trim_blanks(f[1]);
      item.txtcodigomaterial = trim_blanks(f[2]);
      item.txtuc = trim_blanks(f[3]);
      item.lblqtepack = item.txtqtepack = trim_blanks(f[4]);
    }
    // Quantities "10", "x" and "5" total 15; the one that is not a 16-bit number adds nothing, and
    // the sum is kept in 64 bits.
    if (const auto q = settings::whole_number16(f[4])) total += *q;
  }
  item.txtqtdpack = QString::number(total);

  // N counts every line of the order, not just this material's records.
  const qsizetype n = linhas.size();
  if (n > 32767) {
    item.erro = msg_faixa_invalida(QStringLiteral("1/") + QString::number(n));
    return item;
  }
  item.packs.reserve(n);
  for (qsizetype i = 1; i <= n; ++i) item.packs.append(QString::number(i));
  if (n > 0) item.lblmax = item.packs.last();
  return item;
}

std::optional<int> primeiro_pack(const QStringList& linhas, const QString& txtcodigomaterial) {
  const QString material = trim_blanks(txtcodigomaterial);
  for (qsizetype i = 0; i < linhas.size(); ++i)
    if (do_material(split_fields(linhas[i]), material)) return static_cast<int>(i + 1);
  return std::nullopt;
}

CodigosPack ret_codPackAcessorio(const QStringList& linhas, const QString& sequencia, const QString& txtcodigomaterial,
                                 const QString& txtdescricaopack) {
  CodigosPack codes;
  // Only the record whose number, written out, is sequencia itself can qualify.
  bool ok = false;
  const qsizetype number = sequencia.toLongLong(&ok);
  // toLongLong accepts "04", but its written-out form "4" differs, so only exact decimal text
  // names a record; "4" reads linhas[3].
  if (!ok || number < 1 || number > linhas.size() || QString::number(number) != sequencia) return codes;
  const FieldViews f = field_views(linhas[number - 1]);
  if (f.size() < kPackFields || !same_trimmed(f[2], txtcodigomaterial) || !same_trimmed(f[1], txtdescricaopack))
    return codes;
  codes.txtuc = trim_blanks(f[3]).toString();
  codes.lblqtepack = trim_blanks(f[4]).toString();
  return codes;
}

PosicoesFaixa regra_faixa_pack(LadoFaixa deixado, const QString& inicio_text, int inicio_pos, const QString& fim_text,
                               int fim_pos) {
  PosicoesFaixa pos{inicio_pos, fim_pos};
  const auto inicio = settings::whole_number16(inicio_text);
  const auto fim = settings::whole_number16(fim_text);
  // With start 5 and end 3, leaving the start picker moves the end to the start's position; equal
  // numbers or an ascending range change nothing.
  if (!inicio || !fim || *fim >= *inicio) return pos;
  if (deixado == LadoFaixa::Inicio)
    pos.fim = inicio_pos;
  else
    pos.inicio = fim_pos;
  return pos;
}

}  // namespace orders
