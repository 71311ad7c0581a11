#include "calibration/margens.h"

#include "platform/files.h"
#include "platform/text_codec.h"
#include "print_run/run_frame.h"
#include "settings/settings_file.h"

namespace calibration {

namespace {

bool blank(const QString& text) { return platform::trim_blanks(text).isEmpty(); }

}  // namespace

QStringList le_margens(const QString& arquivo_ini, const QString& secao,
                       const std::vector<Margem>& margens) {
  const bool existe = platform::file_exists(arquivo_ini);
  QStringList textos;
  for (const Margem& m : margens) {
    const QString lido = existe ? settings::pega_ini(arquivo_ini, secao, m.chave) : QString();
    textos << (blank(lido) ? m.padrao : lido);
  }
  return textos;
}

int primeira_margem_recusada(const QStringList& textos) {
  for (qsizetype i = 0; i < textos.size(); ++i)
    if (!blank(textos[i]) && !print_run::numero_de_margem(textos[i])) return static_cast<int>(i);
  return -1;
}

ResultadoGravacao grava_margens(const QString& arquivo_ini, const QString& secao,
                                const std::vector<Margem>& margens, const QStringList& textos,
                                const settings::ChavesIni& outras) {
  if (primeira_margem_recusada(textos) >= 0) return ResultadoGravacao::Recusado;
  settings::ChavesIni chaves;
  for (size_t i = 0; i < margens.size(); ++i) {
    const QString& texto = textos.value(static_cast<qsizetype>(i));
    chaves.push_back({secao, margens[i].chave, blank(texto) ? margens[i].padrao : texto});
  }
  chaves.insert(chaves.end(), outras.begin(), outras.end());
  // One write: a run never reads some margins new and some old.
  return settings::grava_ini(arquivo_ini, chaves) ? ResultadoGravacao::Gravado
                                                  : ResultadoGravacao::FalhaEscrita;
}

int primeira_margem_invalida(const QStringList& textos) {
  for (qsizetype i = 0; i < textos.size(); ++i)
    if (!print_run::numero_de_margem(textos[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace calibration
