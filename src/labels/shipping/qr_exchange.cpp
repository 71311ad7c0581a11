// The QR exchange: the box codes of the item go to the generator in
// "tmp/qr.xml", the generator writes one JPEG per code beside it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "labels/shipping/shipping.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "settings/numbers.h"
#include "settings/shared_helpers.h"

namespace labels::shipping {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::trim_blanks;

const QString kQrXml = QStringLiteral("qr.xml");
const QString kQrJar = QStringLiteral("Qr.jar");
// The Java runtime's launcher in the Java folder.
const QString kLauncher = QStringLiteral("java");

struct Entrada {
  QString master, codigo, volume;  // trimmed
};

Entrada le_entrada(const QString& volume_pack) {
  const QStringList f = volume_pack.split(u'|');
  return {trim_blanks(f.value(0)), trim_blanks(f.value(1)), trim_blanks(f.value(2))};
}

// The entries the request lists: every entry of the master code, or, for an
// order with a department column, the entries at the positions of the item's
// volume range whatever their master code. A position past the end of the
// list is no entry.
std::vector<Entrada> entradas_listadas(const ItemCaixa& item) {
  std::vector<Entrada> out;
  const QString master = trim_blanks(item.txtcodigo1);
  if (!item.tem_departamento) {
    for (const QString& e : item.lsteanpack) {
      Entrada entrada = le_entrada(e);
      if (entrada.master == master) out.push_back(entrada);
    }
    return out;
  }
  const auto primeiro = settings::whole_number16(item.primeiro_volume);
  const auto ultimo = settings::whole_number16(item.ultimo_volume);
  if (!primeiro || !ultimo) return out;
  for (int v = *primeiro; v <= *ultimo; ++v)
    if (v >= 1 && v <= item.lsteanpack.size()) out.push_back(le_entrada(item.lsteanpack[v - 1]));
  return out;
}

void mensagem(TrocaQr& troca, const QString& texto) {
  troca.dialogs.message(texto, MessageButtons::Ok, MessageIcon::Critical);
}

bool grava_arquivo(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

void limpa_tmp(const QString& tmp) {
  // Every picture of the folder goes, not only this item's.
  for (const QString& name : platform::list_files(tmp))
    if (name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
      platform::delete_file(platform::join_path(tmp, name));
  platform::delete_file(platform::join_path(tmp, kQrXml));
}

}  // namespace

QString msg_codigo_recusado(const QString& volume, const QString& codigo) {
  return QStringLiteral("O código da caixa do volume %1 não pode ser usado: \"%2\"").arg(volume, codigo);
}

QString msg_qr_nao_gerado(const QString& codigo) {
  return QStringLiteral("O QRcode da caixa %1 não foi gerado.").arg(codigo);
}

bool codigo_de_caixa_valido(const QString& codigo) {
  static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
  return forma.match(codigo).hasMatch();
}

QString pasta_tmp(const QString& program_folder) {
  return platform::join_path(program_folder, QStringLiteral("tmp"));
}

QString figura_qr(const QString& program_folder, const QString& codigo) {
  return platform::join_path(pasta_tmp(program_folder), codigo + QStringLiteral(".jpg"));
}

QByteArray monta_qr_xml(const QStringList& codigos, const QString& program_folder) {
  QString destino = platform::join_path(pasta_tmp(program_folder), QString());
  if (!destino.endsWith(u'/')) destino += u'/';
  destino.replace(u'\\', QStringLiteral("\\\\"));
  destino = settings::codifica_html(destino);

  const QString crlf = QStringLiteral("\r\n");
  QString xml = QStringLiteral("<qrcode>") + crlf;
  for (const QString& codigo : codigos) {
    xml += QStringLiteral("<pack>") + crlf;
    xml += QStringLiteral("   <codigo>") + trim_blanks(codigo) + QStringLiteral("</codigo>") + crlf;
    xml += QStringLiteral("   <destino>\"") + destino + QStringLiteral("\"</destino>") + crlf;
    xml += QStringLiteral("</pack>") + crlf;
  }
  xml += QStringLiteral("</qrcode>") + crlf;
  return platform::encode_cp1252(xml);
}

bool Gera_QrCode(const ItemCaixa& item, TrocaQr& troca, bool& imprime_qrcode) {
  const QDir programa(troca.program_folder);
  const QString java = trim_blanks(troca.lbljava).isEmpty()
                           ? QString()
                           : programa.absoluteFilePath(platform::join_path(troca.lbljava, kLauncher));
  if (java.isEmpty() || !platform::file_exists(java)) {
    mensagem(troca, QStringLiteral("O Caminho do arquivo Java.exe não foi definido!"));
    return false;
  }

  // Every code is checked before it names a file or reaches the request, and
  // before anything in "tmp" is touched.
  const std::vector<Entrada> listadas = entradas_listadas(item);
  for (const Entrada& e : listadas) {
    if (e.codigo.isEmpty() || codigo_de_caixa_valido(e.codigo)) continue;
    mensagem(troca, msg_codigo_recusado(e.volume, e.codigo));
    return false;
  }

  const QString master = trim_blanks(item.txtcodigo1);
  QString primeiro_codigo;
  if (item.tem_departamento) {
    // Generation only when a picture of the range is missing.
    bool falta = false;
    for (const Entrada& e : listadas) {
      if (e.master != master) continue;
      if (e.codigo.isEmpty()) {
        imprime_qrcode = false;
        return true;
      }
      if (!platform::file_exists(figura_qr(troca.program_folder, e.codigo))) {
        falta = true;
        primeiro_codigo = e.codigo;
        break;
      }
    }
    if (!falta) return true;
  }

  if (!platform::file_exists(programa.absoluteFilePath(kQrJar))) {
    mensagem(troca, QStringLiteral("O arquivo Qr.jar não foi localizado na pasta do programa [") +
                        troca.program_folder + u']');
    return false;
  }

  const QString tmp = pasta_tmp(troca.program_folder);
  platform::make_folder(tmp);
  limpa_tmp(tmp);
  QStringList codigos;
  for (const Entrada& e : listadas) {
    if (primeiro_codigo.isEmpty()) primeiro_codigo = e.codigo;
    codigos.append(e.codigo);
  }
  grava_arquivo(platform::join_path(tmp, kQrXml), monta_qr_xml(codigos, troca.program_folder));

  const platform::ProcessResult fim =
      platform::run_and_wait(java, {QStringLiteral("-jar"), kQrJar}, programa.absolutePath(),
                             troca.tempo_gerador_ms, troca.dialogs);
  switch (fim.end) {
    case platform::ProcessEnd::TimedOut:
      mensagem(troca, QStringLiteral("O gerador de QRcode não terminou em %1 segundos e foi "
                                     "interrompido.")
                          .arg(troca.tempo_gerador_ms / 1000.0));
      return false;
    case platform::ProcessEnd::NotStarted:
      mensagem(troca, QStringLiteral("O Java não pôde ser iniciado [%1]").arg(java));
      return false;
    case platform::ProcessEnd::Crashed:
    case platform::ProcessEnd::Exited:
      if (fim.succeeded()) break;
      mensagem(troca, QStringLiteral("O gerador de QRcode terminou com erro (%1).")
                          .arg(fim.end == platform::ProcessEnd::Crashed ? QStringLiteral("falha")
                                                                         : QString::number(fim.exit_code)));
      return false;
  }

  // Nothing of this item to encode.
  if (primeiro_codigo.isEmpty()) return false;
  // A label without its QR is not printed: every listed picture must be there.
  for (const QString& codigo : codigos) {
    if (codigo.isEmpty() || platform::file_exists(figura_qr(troca.program_folder, codigo)))
      continue;
    mensagem(troca, msg_qr_nao_gerado(codigo));
    return false;
  }
  return true;
}

}  // namespace labels::shipping
