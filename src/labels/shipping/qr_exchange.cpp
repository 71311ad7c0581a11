// The QR exchange: the box codes of the volumes being printed go to the
// generator in "tmp/qr.xml", the generator writes one JPEG per code beside it.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>

#include "labels/shipping/shipping.h"
#include "orders/shipping_loader.h"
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
// Java reads file names in its locale's encoding, and the program folder's
// name is UTF-8: under "C" it could not open "Qr.jar" in an accented folder.
const QString kLocaleGerador = QStringLiteral("LC_ALL=C.UTF-8");

struct Entrada {
  QString master, codigo, volume;  // trimmed
};

// master|code|n/N; nothing for an entry of fewer fields.
std::optional<Entrada> le_entrada(const QString& volume_pack) {
  const QStringList f = volume_pack.split(u'|');
  if (f.size() < 3) return std::nullopt;
  return Entrada{trim_blanks(f[0]), trim_blanks(f[1]), trim_blanks(f[2])};
}

// The count N every volume of the item reads as its total.
std::optional<int> total_de(const QString& lblmax) {
  const auto total = settings::whole_number16(trim_blanks(lblmax));
  if (!total) return std::nullopt;
  return *total;
}

QString nome_do_volume(int n, const QString& lblmax) {
  return QString::number(n) + u'/' + trim_blanks(lblmax);
}

// A code far too long is shown by its start.
QString mostra_codigo(const QString& codigo) {
  return codigo.size() > kMaxCodigoCaixa ? codigo.left(kMaxCodigoCaixa) + u'…' : codigo;
}

QString msg_volume_ilegivel(const QString& volume, const QString& codigo) {
  return QStringLiteral("O volume \"%1\" da caixa \"%2\" não está na forma n/N.")
      .arg(mostra_codigo(volume), mostra_codigo(codigo));
}

QString msg_volume_sem_caixa(const QString& volume) {
  return QStringLiteral("O volume %1 não consta do pedido.").arg(volume);
}

QString msg_codigo_em_branco(const QString& volume) {
  return QStringLiteral("O código da caixa do volume %1 está em branco.").arg(volume);
}

void mensagem(TrocaQr& troca, const QString& texto) {
  troca.dialogs.message(texto, MessageButtons::Ok, MessageIcon::Critical);
}

void limpa_tmp(const QString& tmp) {
  // Every picture of the folder goes, not only this item's.
  for (const QString& name : platform::list_files(tmp))
    if (name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
      platform::delete_file(platform::join_path(tmp, name));
  platform::delete_file(platform::join_path(tmp, kQrXml));
}

// The folder the request names for the pictures, before it is encoded.
QString destino_das_figuras(const QString& program_folder) {
  QString destino = platform::join_path(pasta_tmp(program_folder), QString());
  if (!destino.endsWith(u'/')) destino += u'/';
  return destino;
}

// The box codes of volumes m_inicio to m_fim, in volume order, from the
// item's own entries, or the message that refuses the run: an entry of the
// item whose volume does not read as n/N, a volume without an entry, a blank
// code, or a code that cannot be used. Entries of other master codes are
// never looked at.
struct CaixasDoIntervalo {
  QStringList codigos;
  QString erro;  // not empty: nothing may print
};

CaixasDoIntervalo caixas_do_intervalo(const ItemCaixa& item, int m_inicio, int m_fim) {
  CaixasDoIntervalo out;
  if (m_inicio > m_fim) return out;
  const QString master = trim_blanks(item.txtcodigo1);
  const auto total = total_de(item.lblmax);
  // The item's own entries by volume number, the first of each as the lookup
  // finds it.
  QHash<int, QString> por_volume;
  for (const QString& e : item.lsteanpack) {
    const auto entrada = le_entrada(e);
    if (!entrada || entrada->master != master) continue;
    const auto volume = orders::le_volume(entrada->volume);
    if (!volume) {
      out.erro = msg_volume_ilegivel(entrada->volume, entrada->codigo);
      return out;
    }
    if (total && volume->total == *total && !por_volume.contains(volume->n))
      por_volume.insert(volume->n, entrada->codigo);
  }
  for (int n = m_inicio; n <= m_fim; ++n) {
    const QString volume = nome_do_volume(n, item.lblmax);
    const auto achado = por_volume.constFind(n);
    if (achado == por_volume.constEnd())
      out.erro = msg_volume_sem_caixa(volume);
    else if (achado->isEmpty())
      out.erro = msg_codigo_em_branco(volume);
    else if (!codigo_de_caixa_valido(*achado))
      out.erro = msg_codigo_recusado(volume, *achado);
    if (!out.erro.isEmpty()) {
      out.codigos.clear();
      return out;
    }
    out.codigos.append(*achado);
  }
  return out;
}

}  // namespace

bool lancador_executavel(const QString& java) {
  const QFileInfo info(java);
  return info.isFile() && info.isExecutable();
}

QString msg_codigo_recusado(const QString& volume, const QString& codigo) {
  return QStringLiteral("O código da caixa do volume %1 não pode ser usado: \"%2\"")
      .arg(volume, mostra_codigo(codigo));
}

QString msg_qr_nao_gerado(const QString& codigo) {
  return QStringLiteral("O QRcode da caixa %1 não foi gerado.").arg(codigo);
}

bool codigo_de_caixa_valido(const QString& codigo) {
  static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
  return codigo.size() <= kMaxCodigoCaixa && forma.match(codigo).hasMatch();
}

QString codigo_da_caixa(const QStringList& lsteanpack, const QString& txtcodigo1, int n,
                        const QString& lblmax) {
  const QString master = trim_blanks(txtcodigo1);
  const auto total = total_de(lblmax);
  if (!total) return {};
  for (const QString& e : lsteanpack) {
    const auto entrada = le_entrada(e);
    if (!entrada || entrada->master != master) continue;
    const auto volume = orders::le_volume(entrada->volume);
    if (volume && volume->n == n && volume->total == *total) return entrada->codigo;
  }
  return {};
}

QString pasta_tmp(const QString& program_folder) {
  return platform::join_path(program_folder, QStringLiteral("tmp"));
}

QString figura_qr(const QString& program_folder, const QString& codigo) {
  return platform::join_path(pasta_tmp(program_folder), codigo + QStringLiteral(".jpg"));
}

bool figura_inteira(const QString& path) {
  auto bytes = platform::read_regular_file(path);
  if (!bytes) return false;
  if (bytes->startsWith("\xFF\xD8") && !bytes->endsWith("\xFF\xD9")) return false;
  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return !reader.read().isNull();
}

QByteArray monta_qr_xml(const QStringList& codigos, const QString& program_folder) {
  QString destino = destino_das_figuras(program_folder);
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

bool Gera_QrCode(const ItemCaixa& item, TrocaQr& troca, int m_inicio, int m_fim) {
  const QDir programa(troca.program_folder);
  const QString java = trim_blanks(troca.lbljava).isEmpty()
                           ? QString()
                           : programa.absoluteFilePath(platform::join_path(troca.lbljava, kLauncherJava));
  if (java.isEmpty() || !QFileInfo::exists(java)) {
    mensagem(troca, QStringLiteral("O Caminho do arquivo Java.exe não foi definido!"));
    return false;
  }
  if (!lancador_executavel(java)) {
    mensagem(troca, QStringLiteral("O Java não pôde ser iniciado [%1]: não é um arquivo executável.")
                        .arg(java));
    return false;
  }

  // Every volume being printed has its own box code, checked before it names
  // a file or reaches the request, and before anything in "tmp" is touched.
  const CaixasDoIntervalo intervalo = caixas_do_intervalo(item, m_inicio, m_fim);
  if (!intervalo.erro.isEmpty()) {
    mensagem(troca, intervalo.erro);
    return false;
  }
  const QStringList& codigos = intervalo.codigos;
  if (codigos.isEmpty()) return true;

  const auto inteiras = [&] {
    for (const QString& codigo : codigos)
      if (!figura_inteira(figura_qr(troca.program_folder, codigo))) return false;
    return true;
  };
  // With a department column the pictures already in "tmp" serve when every
  // one is whole; a damaged one is made again.
  if (item.tem_departamento && inteiras()) return true;

  if (!platform::file_exists(programa.absoluteFilePath(kQrJar))) {
    mensagem(troca, QStringLiteral("O arquivo Qr.jar não foi localizado na pasta do programa [") +
                        troca.program_folder + u']');
    return false;
  }
  // The request is Windows-1252, one line per value.
  if (!settings::cabe_em_linha_cp1252(destino_das_figuras(troca.program_folder))) {
    mensagem(troca, QStringLiteral("A pasta do programa [%1] tem caracteres que o gerador de "
                                   "QRcode não pode receber.")
                        .arg(troca.program_folder));
    return false;
  }

  const QString tmp = pasta_tmp(troca.program_folder);
  platform::make_folder(tmp);
  limpa_tmp(tmp);
  const QString requisicao = platform::join_path(tmp, kQrXml);
  // Whole or not at all: the generator never reads half a request.
  if (!platform::write_file_whole(requisicao, monta_qr_xml(codigos, troca.program_folder))) {
    mensagem(troca, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(requisicao));
    return false;
  }

  const platform::ProcessResult fim =
      platform::run_and_wait(java, {QStringLiteral("-jar"), kQrJar}, programa.absolutePath(),
                             troca.tempo_gerador_ms, troca.dialogs, {kLocaleGerador});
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

  // A label without its QR is not printed: every listed picture must be there whole.
  for (const QString& codigo : codigos) {
    if (figura_inteira(figura_qr(troca.program_folder, codigo))) continue;
    mensagem(troca, msg_qr_nao_gerado(codigo));
    return false;
  }
  return true;
}

}  // namespace labels::shipping
