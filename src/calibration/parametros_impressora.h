#pragma once
// The section "Impressora" as the printer-parameters dialog loads and saves
// it. Of its keys only "Path" (the orders folder) and "Java" (the folder of
// "java.exe") have an effect; the others travel along unchanged in meaning.
#include <QString>
#include <QStringList>

#include "calibration/gravacao.h"

namespace platform {
class Dialogs;
class LockWait;
}

namespace calibration {

enum class Porta { Paralela, Serial, Usb };

// The dialog's values; the defaults are its design state.
struct ParametrosImpressora {
  bool ppla = false;  // printer language: PPLA, else ZPL
  Porta porta = Porta::Paralela;
  QString porta_serial = QStringLiteral("Com1");                // cmbserial
  QString configuracao_serial = QStringLiteral("9800,N,8,1");   // txtserialconfiguracao
  QString porta_paralela = QStringLiteral("Lpt1");              // cmbparalela1
  QString porta_paralela_usb = QStringLiteral("Lpt1");          // cmbparalela2
  QString nome_compartilhamento;                                // txtnomecompartilhamento
  QString path;                                                 // TXTPATH
  QString java;                                                 // txtjava
  QString tipo_oculta = QStringLiteral("2");            // "3", "7", "8" or "2"
  QString tipo_frente_caixa = QStringLiteral("40_45_2");  // or "45_40_2"
};

// The entries of the port lists, in their order.
QStringList portas_paralelas();  // "Lpt1" .. "Lpt5"
QStringList portas_seriais();    // "Com1" .. "Com9"

// The folder picker with its title: the chosen folder, or "" when the
// operator cancels.
QString seleciona_pasta(platform::Dialogs& dialogs, const QString& titulo, const QString& inicio);

// Fills the values from the settings file; the design state when it is missing.
ParametrosImpressora load_parametros(const QString& arquivo_ini);

// What a save puts into the main window's hidden mirrors.
struct Espelhos {
  QString lbllinguagem, lblporta, LBLPORTAPARELELA, lblcompartilhamento;
  QString lblpath, lbljava, lbloculta, frentecaixa;
};

// The save: the folder checks with their messages, the keys in their order
// (waiting for the lock as espera says), the mirrors, and "IMPRIMIR.BAT"
// deleted. p receives the folders as saved.
ResultadoGravacao grava_parametros(ParametrosImpressora& p, const QString& program_folder,
                                   platform::Dialogs& dialogs, Espelhos& espelhos,
                                   platform::LockWait& espera);

inline const QString kLocalSelecionadoInvalido = QStringLiteral("O Local Selecionado é Inválido...");
inline const QString kLocalPadraoInvalido =
    QStringLiteral("O Local Padrão de busca do Arquivo é Inválido...");
inline const QString kLocalJavaInvalido = QStringLiteral("O Local do Arquivo Java.exe é Inválido...");

}  // namespace calibration
