#pragma once
// The margins of a calibration dialog as the settings file holds them: text
// exactly as typed, a decimal comma, a blank value standing for the default.
#include <QString>
#include <QStringList>
#include <vector>

#include "calibration/gravacao.h"
#include "settings/settings_file.h"

namespace calibration {

inline const QString kSecaoMargens = QStringLiteral("MargemOcultaZebra");

// One margin box: its settings key and the default a blank value takes.
struct Margem {
  QString chave;
  QString padrao;
};

// The texts the boxes show: each key as read, untrimmed, when the settings
// file exists; the default for a key that is missing or blank.
QStringList le_margens(const QString& arquivo_ini, const QString& secao,
                       const std::vector<Margem>& margens);

// The first text that is not blank and reads as no number
// (print_run::numero_de_margem): a save refuses it; -1 when there is none.
int primeira_margem_recusada(const QStringList& textos);

// Writes each text in order, or its default when blank, then the keys of
// outras, all in one write: FalhaEscrita when it failed, and then none is
// written. Recusado, with nothing written, when primeira_margem_recusada finds
// a text: what is saved is what the test print and the runs read as a number.
ResultadoGravacao grava_margens(const QString& arquivo_ini, const QString& secao,
                                const std::vector<Margem>& margens, const QStringList& textos,
                                const settings::ChavesIni& outras = {});

// The first text that is blank or reads as no number, which a test print
// refuses; -1 when all are numbers.
int primeira_margem_invalida(const QStringList& textos);

}  // namespace calibration
