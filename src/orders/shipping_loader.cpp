/*
 * Loads one shipping-box item from the order lines and the volume range its pickers offer.
 * carrega_corrugado splits each line into fields and lets corrugado_layout choose, from the field
 * count and the department flag, which column holds each field past the fifth. Lines with no
 * layout, or whose key columns differ from the key parts, are skipped, and the first line that
 * matches fills the item. The item's volume text then goes through le_volume and faixa_volumes to
 * become the picker entries, or an error message.
 */
#include "orders/shipping_loader.h"

#include "settings/numbers.h"
#include "orders/order_file.h"
#include "orders/order_record.h"
#include "platform/text_codec.h"

namespace orders {
namespace {

using platform::trim_blanks;

enum class Sufixo { Nunca, SeNaoVazio, Sempre };

// Where the fields after 5 lie for each loaded layout; -1: none.
struct CorrugadoLayout {
  int chave, prepack, ean, grade1, grade2, total, semana, sufixo;
  Sufixo modo;
  int destino, volume, campanha, departamento, inicio;
};

// The field count chooses the layout; only 13 and 17 fields also depend on tem_departamento. Any
// other count gives nullptr, and the line is skipped.
const CorrugadoLayout* corrugado_layout(qsizetype count, bool tem_departamento) {
  static const CorrugadoLayout l13 = {6, 6, -1, 7, 8, 9, 10, -1, Sufixo::Nunca, 11, 12, -1, -1, -1};
  static const CorrugadoLayout l13d = {2, 6, -1, 7, 8, 9, 10, -1, Sufixo::Nunca, 11, 12, -1, -1, -1};
  static const CorrugadoLayout l14 = {2, 7, 6, 8, 9, 10, 11, -1, Sufixo::Nunca, 12, 13, -1, -1, -1};
  static const CorrugadoLayout l15 = {2, 6, 6, 7, 8, 9, 10, 13, Sufixo::SeNaoVazio, 11, 12, -1, -1, -1};
  static const CorrugadoLayout l16 = {2, 6, 6, 7, 8, 9, 10, 13, Sufixo::SeNaoVazio, 11, 12, 14, 15, -1};
  static const CorrugadoLayout l17d = {2, 6, 6, 7, 8, 9, 10, 13, Sufixo::Sempre, 11, 12, 14, 15, 16};
  static const CorrugadoLayout l17 = {2, 6, 6, 8, 9, 10, 11, 14, Sufixo::Sempre, 12, 13, -1, -1, -1};
  static const CorrugadoLayout l162 = {2, 6, 6, 8, 9, 10, 11, 14, Sufixo::SeNaoVazio, 12, 13, -1, -1, -1};
  switch (count) {
    case 13:
      return tem_departamento ? &l13d : &l13;
    case 14:
      return &l14;
    case 15:
      return &l15;
    case 16:
      return &l16;
    case 17:
      return tem_departamento ? &l17d : &l17;
    case 162:
      return &l162;
    default:
      return nullptr;
  }
}

// With base "23" and suffix "B", SeNaoVazio gives "23/B", but a blank suffix gives "23". Sempre
// joins even a blank suffix, so the result is "23/".
QString semana_corrugado(const QStringList& f, const CorrugadoLayout& l) {
  const QString& base = f[l.semana];
  if (l.modo == Sufixo::Nunca) return base;
  const QString& sufixo = f[l.sufixo];
  if (l.modo == Sufixo::SeNaoVazio && trim_blanks(sufixo).isEmpty()) return base;
  return base + u'/' + sufixo;
}

QString field_or_empty(const QStringList& f, int i) { return i < 0 ? QString() : f[i]; }

// A volume number: plain digits that fit 16 bits, from 1 up.
std::optional<qint16> volume_number(const QString& s) {
  if (s.isEmpty()) return std::nullopt;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return std::nullopt;
  const auto n = settings::whole_number16(s);
  if (!n || *n < 1) return std::nullopt;
  return n;
}

}  // namespace

// The flag only chooses between two layouts for the same count, so the set of loadable counts is
// the same in a department file.
bool corrugado_carregavel(qsizetype campos) { return corrugado_layout(campos, false) != nullptr; }

QString msg_faixa_invalida(const QString& faixa) { return QString::fromUtf8("Faixa de volumes inválida: ") + faixa; }

std::optional<NumeroVolume> le_volume(const QString& texto) {
  // Only the first "/" splits the text: "1/2/3" leaves "2/3" on the right, which fails the digit
  // check.
  const qsizetype slash = texto.indexOf(u'/');
  if (slash < 0) return std::nullopt;
  const auto n = volume_number(trim_blanks(texto.left(slash)));
  const auto total = volume_number(trim_blanks(texto.mid(slash + 1)));
  if (!n || !total) return std::nullopt;
  return NumeroVolume{*n, *total};
}

FaixaVolumes faixa_volumes(const QString& txtvolume) {
  FaixaVolumes faixa;
  if (platform::trim_blanks(txtvolume).isEmpty()) return faixa;
  // Volume numbers are 16-bit and count from 1; anything else would fill the
  // pickers with nonsense, or leave them empty and the print button silent.
  const auto volumes = le_volume(txtvolume);
  // A range that runs backwards, such as "5/3", is refused as well.
  if (!volumes || volumes->n > volumes->total) {
    faixa.erro = msg_faixa_invalida(trim_blanks(txtvolume));
    return faixa;
  }
  // For "2/4" this gives the entries "2", "3" and "4", and lblmax is "4". The int counter cannot
  // wrap when total is 32767.
  faixa.entries.reserve(volumes->total - volumes->n + 1);
  for (int n = volumes->n; n <= volumes->total; ++n) faixa.entries.append(QString::number(n));
  faixa.lblmax = faixa.entries.last();
  return faixa;
}

ItemCorrugado carrega_corrugado(const QString& chave_item, const QStringList& linhas, bool tem_departamento) {
  ItemCorrugado item;
  // A blank key leaves volumes empty, unlike a key that matches nothing, which still sets a range
  // with no entries.
  if (trim_blanks(chave_item).isEmpty()) return item;
  if (const auto key = partes_da_chave(chave_item, linhas, TipoArquivo::B, tem_departamento)) {
    for (const QString& linha : linhas) {
      const QStringList f = split_fields(linha);
      const CorrugadoLayout* l = corrugado_layout(f.size(), tem_departamento);
      if (!l) continue;
      // The key parts are compared to the key column and to fields 5 and 4.
      if (!same_trimmed(f[l->chave], (*key)[0]) || !same_trimmed(f[5], (*key)[1]) || !same_trimmed((*key)[2], f[4]))
        continue;
      item.found = true;
      item.txtqte1 = f[0];
      item.txtcodigo1 = f[2];
      item.txtfornecedor1 = f[3];
      item.txtcor1 = f[4];
      item.txtdescricao1 = f[5];
      item.txtprepack = f[l->prepack];
      item.txtgrade1 = f[l->grade1];
      item.txtgrade2 = f[l->grade2];
      item.txttotgrade = f[l->total];
      item.txtsemana1 = semana_corrugado(f, *l);
      item.txtdestino1 = f[l->destino];
      item.txtvolume = f[l->volume];
      item.txtean = field_or_empty(f, l->ean);
      // This is false only for the two 13-field layouts, which have no EAN column.
      item.ean_visivel = l->ean >= 0;
      item.txtcampanha = field_or_empty(f, l->campanha);
      item.txtdepartamento = field_or_empty(f, l->departamento);
      item.txtiniciopromocao = field_or_empty(f, l->inicio);
      break;
    }
  }
  // When no line matched, txtvolume is empty, so the range has no entries and no error.
  item.volumes = faixa_volumes(item.txtvolume);
  item.lblmax = item.volumes->lblmax;
  return item;
}

}  // namespace orders
