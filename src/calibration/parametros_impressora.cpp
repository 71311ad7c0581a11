/*
 * Loads and saves the printer parameters in the settings file's "Impressora" section.
 * load_parametros starts from defaults and accepts list choices and fixed values only when they
 * match known ones. grava_parametros first refuses folders the file cannot hold, or a Java folder
 * whose launcher cannot be run. It then settles the orders and Java folders and fills the mirror
 * texts the caller shows. Finally it writes all eleven keys in one write and, only when that write
 * succeeds, calls apaga_imprimir_bat.
 */
#include "calibration/parametros_impressora.h"

#include "labels/shipping/shipping.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "settings/settings_file.h"
#include "settings/shared_helpers.h"

namespace calibration {

namespace {

const QString kSecao = QStringLiteral("Impressora");

bool blank(const QString& text) { return platform::trim_blanks(text).isEmpty(); }

// A stored entry selects the equal one of its list; a blank one, or one the
// list lacks, keeps the selection.
void escolhe(QString& selecionado, const QStringList& lista, const QString& guardado) {
  // Case-sensitive, so a stored "lpt1" leaves the selection as it was.
  if (!blank(guardado) && lista.contains(guardado, Qt::CaseSensitive)) selecionado = guardado;
}

// For example, numerados("Lpt", 3) gives Lpt1, Lpt2, Lpt3; an ultimo below 1 gives an empty list.
QStringList numerados(const char* prefixo, int ultimo) {
  QStringList out;
  for (int i = 1; i <= ultimo; ++i) out << QString::fromLatin1(prefixo) + QString::number(i);
  return out;
}

// The launcher the QR exchange starts, not a name of another platform.
QString lancador(const QString& pasta) {
  return platform::join_path(pasta, labels::shipping::kLauncherJava);
}

// The settings file is Windows-1252, one value per line: a folder it cannot
// hold would come back as another folder ("?" in place of a letter).
bool pasta_cabe(const QString& pasta, const QString& qual, platform::Dialogs& dialogs) {
  if (settings::cabe_em_linha_cp1252(pasta)) return true;
  dialogs.message(QStringLiteral("A pasta %1 [%2] tem caracteres que o arquivo de "
                                 "configurações não pode guardar.")
                      .arg(qual, pasta),
                  platform::MessageButtons::Ok, platform::MessageIcon::Critical);
  return false;
}

}  // namespace

QString seleciona_pasta(platform::Dialogs& dialogs, const QString& titulo, const QString& inicio) {
  // A cancelled pick becomes an empty string, which the caller treats as an invalid folder.
  return dialogs.pick_folder(titulo, inicio).value_or(QString());
}

QStringList portas_paralelas() { return numerados("Lpt", 5); }
QStringList portas_seriais() { return numerados("Com", 9); }

ParametrosImpressora load_parametros(const QString& arquivo_ini) {
  ParametrosImpressora p;
  // No file: every field keeps its default from ParametrosImpressora.
  if (!platform::file_exists(arquivo_ini)) return p;
  auto ler = [&](const char* key) {
    return settings::pega_ini(arquivo_ini, kSecao, QString::fromLatin1(key));
  };
  // Only the exact text "PPLA" selects PPLA; anything else, a blank included, means ZPL.
  p.ppla = ler("Linguagem") == u"PPLA";
  p.java = ler("Java");
  p.path = ler("Path");
  escolhe(p.porta_serial, portas_seriais(), ler("PortaSerial"));
  p.configuracao_serial = ler("ConfiguracaoPortaSerial");
  escolhe(p.porta_paralela_usb, portas_paralelas(), ler("PortaParalelaUSB"));
  p.nome_compartilhamento = ler("NomeCompartilhamento");
  escolhe(p.porta_paralela, portas_paralelas(), ler("PortaParalela"));
  const QString porta = ler("Porta");
  // Anything but "Paralela" or "Serial", a missing key included, means USB.
  p.porta = porta == u"Paralela" ? Porta::Paralela
            : porta == u"Serial" ? Porta::Serial
                                 : Porta::Usb;
  const QString oculta = ler("TipoOculta");
  // Any other TipoOculta value leaves the default in place.
  if (oculta == u"3" || oculta == u"7" || oculta == u"8" || oculta == u"2") p.tipo_oculta = oculta;
  // Only "45_40_2" is kept; any other value, a blank included, becomes "40_45_2".
  p.tipo_frente_caixa =
      ler("TipoFrenteCaixa") == u"45_40_2" ? QStringLiteral("45_40_2") : QStringLiteral("40_45_2");
  return p;
}

ResultadoGravacao grava_parametros(ParametrosImpressora& p, const QString& program_folder,
                                   platform::Dialogs& dialogs, Espelhos& espelhos,
                                   platform::LockWait& espera) {
  using platform::MessageButtons;
  using platform::MessageIcon;
  // The orders folder is checked first, and the check stops at the first folder that fails, so a
  // refusal shows one message.
  if (!pasta_cabe(p.path, QStringLiteral("dos pedidos"), dialogs) ||
      !pasta_cabe(p.java, QStringLiteral("do Java"), dialogs))
    return ResultadoGravacao::Recusado;
  // The run starts only a launcher that can be run: the save asks the same.
  if (!blank(p.java) && !labels::shipping::lancador_executavel(lancador(p.java))) {
    const QString falta = platform::file_exists(lancador(p.java))
                              ? QStringLiteral(", o arquivo Java.exe não é executável")
                              : QStringLiteral(", não foi localizado o arquivo Java.exe");
    dialogs.message(QStringLiteral("A pasta ") + p.java + falta, MessageButtons::Ok,
                    MessageIcon::Critical);
    // Cleared, so the dialog's Java field reads empty after the refusal, since the dialog
    // refreshes its field from p.
    p.java.clear();
    return ResultadoGravacao::Recusado;
  }
  // A folder that has gone (an unmounted share) is the operator's to fix: it
  // is kept as it stands, never silently replaced, and the rest is saved.
  const bool pasta_sumiu = !blank(p.path) && !platform::folder_exists(p.path);
  // False only when the path is blank: for example, an empty path shows kLocalPadraoInvalido, is
  // saved empty, and the label mirrors the program folder instead.
  if (pasta_sumiu || platform::folder_exists(p.path)) {
    espelhos.lblpath = p.path;
  } else {
    dialogs.message(kLocalPadraoInvalido);
    p.path.clear();
    espelhos.lblpath = program_folder;
  }
  // A blank Java folder is saved empty and shown as the program folder, after its message.
  if (!blank(p.java)) {
    espelhos.lbljava = p.java;
  } else {
    dialogs.message(kLocalJavaInvalido);
    p.java.clear();
    espelhos.lbljava = program_folder;
  }

  espelhos.lbllinguagem = p.ppla ? QStringLiteral("PPLA") : QStringLiteral("ZPL");
  const char* porta = p.porta == Porta::Paralela ? "Paralela"
                      : p.porta == Porta::Serial ? "Serial"
                                                 : "USB";
  // Saved in mixed case but shown in capitals: Porta::Paralela writes "Paralela" and shows
  // "PARALELA".
  espelhos.lblporta = QString::fromLatin1(porta).toUpper();
  espelhos.LBLPORTAPARELELA = p.porta_paralela;
  espelhos.lblcompartilhamento = p.nome_compartilhamento;
  espelhos.lbloculta = p.tipo_oculta;
  espelhos.frentecaixa = p.tipo_frente_caixa;

  const QString ini = settings::caminho_ini(program_folder);
  const settings::ChavesIni chaves = {
      {kSecao, "Linguagem", espelhos.lbllinguagem},
      {kSecao, "Porta", QString::fromLatin1(porta)},
      {kSecao, "PortaSerial", p.porta_serial},
      {kSecao, "ConfiguracaoPortaSerial", p.configuracao_serial},
      {kSecao, "PortaParalela", p.porta_paralela},
      {kSecao, "PortaParalelaUSB", p.porta_paralela_usb},
      {kSecao, "NomeCompartilhamento", p.nome_compartilhamento},
      {kSecao, "Path", p.path},
      {kSecao, "Java", p.java},
      {kSecao, "TipoOculta", p.tipo_oculta},
      {kSecao, "TipoFrenteCaixa", p.tipo_frente_caixa},
  };
  // On a failed write apaga_imprimir_bat is not called and the missing-folder note is not shown;
  // the mirrors are already filled, but the caller uses them only after Gravado.
  if (!settings::grava_ini(ini, chaves, espera)) return ResultadoGravacao::FalhaEscrita;
  settings::apaga_imprimir_bat(program_folder);
  // The save went through, but the operator is still told that the folder kept is missing.
  if (pasta_sumiu)
    dialogs.message(QStringLiteral("A pasta dos pedidos [%1] não foi localizada: o local gravado "
                                   "foi mantido e os demais parâmetros foram gravados.")
                        .arg(p.path),
                    MessageButtons::Ok, MessageIcon::Exclamation);
  return ResultadoGravacao::Gravado;
}

}  // namespace calibration
