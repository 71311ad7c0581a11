#pragma once
// The margins of a calibration dialog as the settings file holds them: text
// exactly as typed, a decimal comma, a blank value standing for the default.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "calibration/gravacao.h"
#include "print_run/run_frame.h"
#include "settings/settings_file.h"

namespace calibration {

inline const QString kSecaoMargens = QStringLiteral("MargemOcultaZebra");

// One margin box: its settings key, the default a blank value takes, and
// where the value saved may put its label on the runs' page.
struct Margem {
  QString chave;
  QString padrao;
  print_run::FaixaMargem faixa;
};

// The texts the boxes show: each key as read, untrimmed, when the settings
// file exists; the default for a key that is missing or blank.
QStringList le_margens(const QString& arquivo_ini, const QString& secao,
                       const std::vector<Margem>& margens);

// Where each margin's saved value may put its label.
std::vector<print_run::FaixaMargem> faixas_de(const std::vector<Margem>& margens);

// A box's text refused by print_run::recusa_margem: which one and why.
struct MargemRecusada {
  int indice;
  print_run::RecusaMargem recusa;
};

// The first text that print_run::recusa_margem refuses on its faixa; a blank
// one passes when brancas_passam, as a save writes the default for it, and is
// no number for a test print.
std::optional<MargemRecusada> primeira_margem_recusada(
    const QStringList& textos, const std::vector<print_run::FaixaMargem>& faixas,
    bool brancas_passam);

// Writes each text in order, or its default when blank, then the keys of
// outras, all in one write, waiting for the lock as espera says:
// FalhaEscrita when it failed, and then none is written. Recusado, with
// nothing written, when primeira_margem_recusada finds a text: what is saved
// is what the test print and the runs take.
ResultadoGravacao grava_margens(const QString& arquivo_ini, const QString& secao,
                                const std::vector<Margem>& margens, const QStringList& textos,
                                platform::LockWait& espera,
                                const settings::ChavesIni& outras = {});

}  // namespace calibration
