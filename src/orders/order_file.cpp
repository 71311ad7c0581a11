/*
 * Finds, reads and parses an order file. The label type picks a TipoArquivo, which sets the
 * keyword that find_order_file looks for in a file name beside the order number. read_order_file
 * then reads the file found, decodes it and hands the text to parse_order_text. The parse takes
 * the banner from the first line and, for shipping-box files only, the department flag from the
 * second. It keeps each later line whose first field reads as a number and which is long enough to
 * name an item, keyed through partes_vistas and chave_de; partes_da_chave turns such a key back
 * into parts for the loaders.
 */
#include "orders/order_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>
#include <initializer_list>

#include "settings/numbers.h"
#include "orders/accessory_loader.h"
#include "orders/box_front_loader.h"
#include "orders/order_record.h"
#include "orders/shipping_loader.h"
#include "platform/text_codec.h"

namespace orders {

std::optional<TipoArquivo> tipo_arquivo(const QString& cmbtipo) {
  // Three label types read the same box-front file kind.
  if (cmbtipo == u"Frente de Caixa" || cmbtipo == u"Oculta" || cmbtipo == u"Tag") return TipoArquivo::A;
  if (cmbtipo == u"Corrugado") return TipoArquivo::B;
  if (cmbtipo == u"Acessório") return TipoArquivo::C;
  if (cmbtipo == u"Pack Acessorio") return TipoArquivo::PA;
  return std::nullopt;
}

QString tipo_arquivo_codigo(TipoArquivo kind) {
  switch (kind) {
    case TipoArquivo::A:
      return QStringLiteral("A");
    case TipoArquivo::B:
      return QStringLiteral("B");
    case TipoArquivo::C:
      return QStringLiteral("C");
    case TipoArquivo::PA:
      return QStringLiteral("PA");
  }
  return {};
}

QString palavra_chave(TipoArquivo kind) {
  switch (kind) {
    case TipoArquivo::A:
      return QStringLiteral("FRENTE");
    case TipoArquivo::B:
      return QStringLiteral("CORRUGADO");
    case TipoArquivo::C:
      return QStringLiteral("ACESSORIO");
    case TipoArquivo::PA:
      return QStringLiteral("PACK ACESSORIO");
  }
  return {};
}

QString pasta_pedidos(const QString& lblpath, const QString& program_folder) {
  // A blank lblpath, or one naming no existing folder, falls back to the program folder.
  if (!platform::trim_blanks(lblpath).isEmpty() && QFileInfo(lblpath).isDir()) return lblpath;
  return program_folder;
}

namespace {

bool name_has_keyword(const QString& name, TipoArquivo kind) {
  QString upper = name.toUpper();
  // An accessory order must not pick up the pack-accessory file of the same order.
  if (kind == TipoArquivo::C) upper.remove(palavra_chave(TipoArquivo::PA));
  return upper.contains(palavra_chave(kind));
}

// A link is an order file when it leads to a regular file within the orders
// folder (at any depth): the folder the settings name is where orders come
// from, and a link must not make it read a file from anywhere else.
bool link_within(const QFileInfo& link, const QString& canonical_folder) {
  const QString target = link.canonicalFilePath();
  // canonicalFilePath is empty for a link whose target does not exist; the added "/" keeps the
  // folder /data/pedidos from admitting /data/pedidos2/a.txt.
  return link.isFile() && !target.isEmpty() && !canonical_folder.isEmpty() &&
         target.startsWith(canonical_folder + u'/');
}

}  // namespace

OrderSearch find_order_file(const QString& folder, const QString& txtarquivo, TipoArquivo kind) {
  OrderSearch found;
  const QString number = platform::trim_blanks(txtarquivo);
  // An empty folder name would list the working folder.
  if (number.isEmpty() || folder.isEmpty()) return found;

  // The number is compared as plain text, never used as a pattern or a path,
  // so nothing typed can list outside the folder.
  const QDir dir(folder);
  const QString canonical_folder = QFileInfo(folder).canonicalFilePath();
  const QStringList names =
      dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  bool listed = false;
  for (const QString& name : names) {
    if (!name.endsWith(u".txt", Qt::CaseInsensitive)) continue;
    // The number is sought anywhere in the name before its extension, so "123" matches "PEDIDO
    // 0123 FRENTE.txt".
    if (!QStringView(name).chopped(4).contains(number, Qt::CaseInsensitive)) continue;
    if (const QFileInfo entry(dir.filePath(name));
        entry.isSymLink() && !link_within(entry, canonical_folder))
      continue;
    // listed tells a folder where no name holds the number from one whose matching names lack the
    // keyword; the two get different messages.
    listed = true;
    if (name_has_keyword(name, kind)) {
      found.result = OrderSearch::Result::Found;
      found.path = dir.filePath(name);
      return found;
    }
  }
  found.result = listed ? OrderSearch::Result::NoKeyword : OrderSearch::Result::NothingListed;
  return found;
}

QString msg_pedido_nao_localizado(const QString& txtarquivo, const QString& folder) {
  return QStringLiteral("O Pedido ") + txtarquivo + QString::fromUtf8(", não foi localizado em ") + folder;
}

QString msg_pedido_sem_itens(const QString& txtarquivo, const QString& arquivo) {
  return QString::fromUtf8("O Pedido %1 não tem itens para imprimir: nenhuma linha do arquivo \"%2\" "
                           "está num formato conhecido.")
      .arg(platform::trim_blanks(txtarquivo), arquivo);
}

QString collapse_blanks(QString linha) {
  if (!linha.contains(u"  ")) return linha;
  // Runs never merge across a pass, so each run can go through all five passes
  // at once: a pass of k blanks leaves n / k + n % k of a run of n.
  QString out;
  out.reserve(linha.size());
  const qsizetype size = linha.size();
  for (qsizetype i = 0; i < size;) {
    if (linha[i] != u' ') {
      out.append(linha[i++]);
      continue;
    }
    qsizetype n = 0;
    while (i < size && linha[i] == u' ') ++n, ++i;
    // Over the passes a run of 7 becomes 3, 3, 1, 1 and 1; a single blank stays 1 throughout,
    // since 1 / k is 0 and 1 % k is 1.
    for (int k : {5, 4, 3, 2, 2}) n = n / k + n % k;
    out.append(QString(n, u' '));
  }
  return out;
}

namespace {

const QString kSeparadorChave = QStringLiteral(" | ");

// The parts of a data line's item key, as views into its fields: a line can
// be megabytes long, and every line is read.
using Partes = QVarLengthArray<QStringView, 3>;

std::optional<Partes> partes_vistas(const FieldViews& f, TipoArquivo kind,
                                    bool tem_departamento) {
  switch (kind) {
    case TipoArquivo::A:
      if (f.size() < 7) return std::nullopt;
      // Kind A and C keys take the item code (the first 7 characters of the master code), then
      // description and colour, all untrimmed.
      return Partes{item_code(f[6]), f[4], f[1]};
    case TipoArquivo::C:
      if (f.size() < 8) return std::nullopt;
      return Partes{item_code(f[7]), f[3], f[1]};
    case TipoArquivo::B: {
      if (f.size() < 13) return std::nullopt;
      // Outside a department file a 13-field line names its item by the prepack code.
      const int k = (!tem_departamento && f.size() == 13) ? 6 : 2;
      return Partes{f[k], f[5], f[4]};
    }
    case TipoArquivo::PA:
      if (f.size() < 5) return std::nullopt;
      return Partes{f[2], f[1]};
  }
  return std::nullopt;
}

QString juntadas(QStringView separador, std::initializer_list<QStringView> partes) {
  qsizetype size = 0;
  // This counts one separator per part, one more than joining needs, which only affects the
  // reserved capacity.
  for (QStringView p : partes) size += p.size() + separador.size();
  QString s;
  s.reserve(size);
  bool primeira = true;
  for (QStringView p : partes) {
    if (!primeira) s.append(separador);
    primeira = false;
    s.append(p);
  }
  return s;
}

QString chave_de(const Partes& p) {
  return p.size() == 2 ? juntadas(kSeparadorChave, {p[0], p[1]})
                       : juntadas(kSeparadorChave, {p[0], p[1], p[2]});
}

FieldViews vistas(const QStringList& f) {
  FieldViews v;
  v.reserve(f.size());
  for (const QString& s : f) v.append(s);
  return v;
}

std::optional<QString> volume_de(const FieldViews& f, bool tem_departamento) {
  if (f.size() < 13) return std::nullopt;
  int volume;
  switch (f.size()) {
    case 13:
    case 15:
    case 16:
      volume = 12;
      break;
    case 14:
    case 162:
      volume = 13;
      break;
    default:
      volume = tem_departamento ? 12 : 13;
      break;  // 17 fields and any other count
  }
  // A 14-field line gives fields 2, 6 and 13 joined as "f2|f6|f13", with no blanks around "|".
  return juntadas(u"|", {f[2], f[6], f[volume]});
}

}  // namespace

std::optional<QStringList> partes_chave_item(const QStringList& f, TipoArquivo kind,
                                             bool tem_departamento) {
  const auto partes = partes_vistas(vistas(f), kind, tem_departamento);
  if (!partes) return std::nullopt;
  QStringList out;
  for (QStringView p : *partes) out.append(p.toString());
  return out;
}

std::optional<QString> chave_item(const QStringList& f, TipoArquivo kind, bool tem_departamento) {
  const auto partes = partes_vistas(vistas(f), kind, tem_departamento);
  if (!partes) return std::nullopt;
  return chave_de(*partes);
}

std::optional<QStringList> partes_da_chave(const QString& chave, const QStringList& linhas,
                                           TipoArquivo kind, bool tem_departamento) {
  const int count = kind == TipoArquivo::PA ? 2 : 3;
  // Splitting at "|" leaves the blanks of " | " on the parts ("1234567 ", " SAPATO ", " PRETO");
  // the loaders compare them trimmed.
  QStringList partes = chave.split(u'|', Qt::KeepEmptyParts);
  if (partes.size() > count) {
    // More pieces than parts means a "|" inside a part: "1 | A|B | C" splits into four, so the
    // record whose own key equals the text supplies the parts.
    for (const QString& linha : linhas) {
      const auto own = partes_vistas(field_views(linha), kind, tem_departamento);
      if (!own || chave_de(*own) != chave) continue;
      QStringList out;
      for (QStringView p : *own) out.append(p.toString());
      return out;
    }
  }
  if (partes.size() < count) return std::nullopt;
  return partes.mid(0, count);
}

std::optional<QString> volume_pack(const QStringList& f, bool tem_departamento) {
  return volume_de(vistas(f), tem_departamento);
}

namespace {

// A data line whose item the kind's loader can load: every pack record can.
bool carregavel(qsizetype campos, TipoArquivo kind) {
  switch (kind) {
    case TipoArquivo::A: return frente_carregavel(campos);
    case TipoArquivo::B: return corrugado_carregavel(campos);
    case TipoArquivo::C: return acessorio_carregavel(campos);
    case TipoArquivo::PA: return true;
  }
  return false;
}

}  // namespace

OrderFile parse_order_text(const QString& text, TipoArquivo kind) {
  OrderFile order;
  const QList<QStringView> lines = platform::line_views(text);
  QSet<QString> seen;
  seen.reserve(lines.size());
  order.linhas_pedido.reserve(lines.size());
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QStringView line = lines[n];
    if (n == 0) {
      // The first line is never data: any "TREVIA" in it picks the TREVIA X banner, and anything
      // else picks SIRAVEL.
      order.banner = (line.contains(u"TREVIA") ? kBannerTreviaX : kBannerSiravel).toString();
      continue;
    }
    // The second line only sets the flag and does not skip, so it is still read as data when it
    // qualifies.
    if (n == 1 && kind == TipoArquivo::B)
      order.tem_departamento = line.toString().toUpper().contains(u"DEPARTAMENTO");
    if (platform::trim_blanks(line).isEmpty()) continue;

    const QString collapsed = collapse_blanks(line.toString());
    const FieldViews fields = field_views(collapsed);
    // field_views always returns at least one field, so fields[0] exists; lines whose first field
    // is not a number, such as titles, are dropped.
    if (!settings::reads_as_number(fields[0])) continue;
    const auto partes = partes_vistas(fields, kind, order.tem_departamento);
    if (!partes) continue;  // too short to name an item: no loader could read it

    // partes_vistas has already required 13 fields for kind B, so volume_de yields a value here.
    // That gives one volume per kept line and keeps volumes in step with linhas_pedido.
    if (kind == TipoArquivo::B) order.volumes.append(*volume_de(fields, order.tem_departamento));
    QString key = chave_de(*partes);
    // seen keeps each key once, in order of first appearance, while every kept line still goes to
    // linhas_pedido.
    if (!seen.contains(key)) {
      seen.insert(key);
      order.itens.append(std::move(key));
    }
    order.linhas_pedido.append(collapsed);
    // One loadable layout marks the order printable, and later lines are not tested again.
    if (!order.imprimivel) order.imprimivel = carregavel(fields.size(), kind);
  }
  return order;
}

OrderFile parse_order_bytes(const QByteArray& bytes, TipoArquivo kind) {
  return parse_order_text(platform::decode_utf8_or_cp1252(bytes), kind);
}

OrderRead read_order_file(const QString& path, TipoArquivo kind) {
  OrderRead read;
  const QFileInfo info(path);
  if (!info.isFile()) {
    read.result = OrderRead::Result::Missing;
    return read;
  }
  // The size is checked before opening, so an empty file gets its own message instead of yielding
  // an empty order.
  if (info.size() == 0) {
    read.result = OrderRead::Result::Blank;
    return read;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    read.result = OrderRead::Result::Unreadable;
    return read;
  }
  const QByteArray bytes = file.readAll();
  // A read that fails part-way is reported as unreadable rather than parsing partial bytes.
  if (file.error() != QFileDevice::NoError) {
    read.result = OrderRead::Result::Unreadable;
    return read;
  }
  read.result = OrderRead::Result::Loaded;
  read.order = parse_order_bytes(bytes, kind);
  return read;
}

}  // namespace orders
