// The QR exchange: the box codes of the item's volume range go to the
// generator in "tmp/qr.xml", the generator writes one JPEG per code beside it,
// and the pictures of the volumes being printed are checked and kept for their
// pages.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <optional>

#include "labels/shipping/shipping.h"
#include "orders/shipping_loader.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "platform/units.h"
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
  const QString requisicao = platform::join_path(tmp, kQrXml);
  platform::delete_file(requisicao);
  // What a copy killed while it wrote the request left: no exchange is
  // writing one now, this one holds the lock.
  platform::remove_write_leftovers(requisicao);
}

// The folder the request names for the pictures, before it is encoded.
QString destino_das_figuras(const QString& program_folder) {
  QString destino = platform::join_path(pasta_tmp(program_folder), QString());
  if (!destino.endsWith(u'/')) destino += u'/';
  return destino;
}

// What the exchange asks for and checks: the usable box codes of the item's
// whole range, to list in the request, and the codes of the volumes being
// printed, or the message that refuses the run: a printed volume without an
// entry (named by an entry of the item whose volume is not n/N, when there is
// one), with a blank code, or with a code that cannot be used.
struct PedidoQr {
  QStringList listados, impressos;
  QString erro;  // not empty: nothing may print
};

PedidoQr pedido_qr(const ItemCaixa& item, int m_inicio, int m_fim) {
  PedidoQr out;
  if (m_inicio > m_fim) return out;
  const CaixasDoItem caixas = caixas_do_item(item.lsteanpack, item.txtcodigo1, item.lblmax);
  for (int n = m_inicio; n <= m_fim; ++n) {
    const QString volume = nome_do_volume(n, item.lblmax);
    const auto achado = caixas.por_volume.constFind(n);
    if (achado == caixas.por_volume.constEnd())
      out.erro = caixas.ha_ilegivel
                     ? msg_volume_ilegivel(caixas.volume_ilegivel, caixas.codigo_ilegivel)
                     : msg_volume_sem_caixa(volume);
    else if (achado->isEmpty())
      out.erro = msg_codigo_em_branco(volume);
    else if (!codigo_de_caixa_valido(*achado))
      out.erro = msg_codigo_recusado(volume, *achado);
    if (!out.erro.isEmpty()) {
      out.impressos.clear();
      return out;
    }
    out.impressos.append(*achado);
  }
  // The item's whole range, never less than what prints; volumes without a
  // usable code are left out (none of them is printed).
  const int primeiro = std::min<int>(item.volume_primeiro, m_inicio);
  const int ultimo = std::max(total_de(item.lblmax).value_or(m_fim), m_fim);
  for (int v = primeiro; v <= ultimo; ++v) {
    const QString codigo = caixas.codigo(v);
    if (codigo_de_caixa_valido(codigo)) out.listados.append(codigo);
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

QString msg_troca_ocupada(const QString& program_folder, int espera_ms) {
  return QStringLiteral("Outra cópia do programa está gerando QRcodes na pasta %1 e não terminou "
                        "em %2 segundos. Imprima de novo quando ela terminar.")
      .arg(pasta_tmp(program_folder))
      .arg(espera_ms / 1000.0);
}

bool codigo_de_caixa_valido(const QString& codigo) {
  static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
  return codigo.size() <= kMaxCodigoCaixa && forma.match(codigo).hasMatch();
}

CaixasDoItem caixas_do_item(const QStringList& lsteanpack, const QString& txtcodigo1,
                            const QString& lblmax) {
  CaixasDoItem out;
  const QString master = trim_blanks(txtcodigo1);
  const auto total = total_de(lblmax);
  for (const QString& e : lsteanpack) {
    const auto entrada = le_entrada(e);
    if (!entrada || entrada->master != master) continue;
    const auto volume = orders::le_volume(entrada->volume);
    if (!volume) {
      if (!out.ha_ilegivel) {
        out.ha_ilegivel = true;
        out.volume_ilegivel = entrada->volume;
        out.codigo_ilegivel = entrada->codigo;
      }
      continue;
    }
    if (total && volume->total == *total && !out.por_volume.contains(volume->n))
      out.por_volume.insert(volume->n, entrada->codigo);
  }
  return out;
}

QString pasta_tmp(const QString& program_folder) {
  return platform::join_path(program_folder, QStringLiteral("tmp"));
}

QString trava_troca_qr(const QString& program_folder) {
  return platform::join_path(pasta_tmp(program_folder), QStringLiteral("qr.lock"));
}

QString requisicao_qr(const QString& program_folder) {
  return platform::join_path(pasta_tmp(program_folder), kQrXml);
}

QString figura_qr(const QString& program_folder, const QString& codigo) {
  return platform::join_path(pasta_tmp(program_folder), codigo + QStringLiteral(".jpg"));
}

std::optional<QImage> figura_inteira(const QString& path) {
  auto bytes = platform::read_regular_file(path);
  if (!bytes) return std::nullopt;
  if (bytes->startsWith("\xFF\xD8") && !bytes->endsWith("\xFF\xD9")) return std::nullopt;
  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage figura = reader.read();
  if (figura.isNull()) return std::nullopt;
  return figura;
}

std::optional<QImage> figura_para_pagina(const QString& path, int resolucao_dpi) {
  const auto figura = figura_inteira(path);
  if (!figura) return std::nullopt;
  // More dots than the printer has in the square would be held for nothing.
  const int lado = resolucao_dpi > 0 ? qRound(kLadoQrMm * resolucao_dpi / platform::kMmPerInch) : 0;
  QImage pagina = platform::bilevel_picture(*figura, QSize(lado, lado));
  if (pagina.isNull()) return std::nullopt;
  return pagina;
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

bool Gera_QrCode(const ItemCaixa& item, TrocaQr& troca, int m_inicio, int m_fim,
                 std::vector<VolumeQr>& volumes) {
  volumes.clear();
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
  const PedidoQr pedido = pedido_qr(item, m_inicio, m_fim);
  if (!pedido.erro.isEmpty()) {
    mensagem(troca, pedido.erro);
    return false;
  }
  if (pedido.impressos.isEmpty()) return true;

  // Another copy printing from this program folder shares "tmp": it waits
  // here, the windows painted, until this exchange has its pictures.
  const QString tmp = pasta_tmp(troca.program_folder);
  platform::make_folder(tmp);
  std::optional<platform::BusyWait> espera;
  const platform::FileLock vez(trava_troca_qr(troca.program_folder),
                               std::chrono::milliseconds(troca.espera_troca_ms), [&] {
                                 if (!espera) espera.emplace(troca.dialogs);
                                 espera->keep_painting();
                               });
  espera.reset();
  if (!vez.held()) {
    mensagem(troca, vez.busy() ? msg_troca_ocupada(troca.program_folder, troca.espera_troca_ms)
                               : QStringLiteral("Não foi possível criar o arquivo %1.")
                                     .arg(trava_troca_qr(troca.program_folder)));
    return false;
  }

  // Each printed volume's picture, decoded once; a code printed twice shares
  // it. The code of the first picture that is not whole when one is not.
  const auto decodifica = [&](std::vector<VolumeQr>& out) -> std::optional<QString> {
    QHash<QString, QImage> lidas;
    out.clear();
    out.reserve(static_cast<size_t>(pedido.impressos.size()));
    for (const QString& codigo : pedido.impressos) {
      auto lida = lidas.constFind(codigo);
      if (lida == lidas.constEnd()) {
        const auto figura =
            figura_para_pagina(figura_qr(troca.program_folder, codigo), troca.resolucao_dpi);
        if (!figura) {
          out.clear();
          return codigo;
        }
        lida = lidas.insert(codigo, *figura);
      }
      out.push_back({codigo, *lida});
    }
    return std::nullopt;
  };
  // With a department column the pictures already in "tmp" serve when the
  // whole range has them and those being printed are whole; a damaged one is
  // made again.
  if (item.tem_departamento) {
    const bool todas =
        std::all_of(pedido.listados.cbegin(), pedido.listados.cend(), [&](const QString& c) {
          return platform::file_exists(figura_qr(troca.program_folder, c));
        });
    if (todas && !decodifica(volumes)) return true;
  }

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

  limpa_tmp(tmp);
  const QString requisicao = requisicao_qr(troca.program_folder);
  // Whole or not at all: the generator never reads half a request.
  if (!platform::write_file_whole(requisicao, monta_qr_xml(pedido.listados, troca.program_folder))) {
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

  // A label without its QR is not printed: every printed volume's picture is
  // decoded whole now, and its page pastes what was decoded here.
  if (const auto falta = decodifica(volumes)) {
    mensagem(troca, msg_qr_nao_gerado(*falta));
    return false;
  }
  return true;
}

}  // namespace labels::shipping
