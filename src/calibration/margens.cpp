/*
 * Reads, checks and writes the margin texts of a dialog against the settings file. le_margens
 * gives the boxes their texts, with the default for a blank or missing key.
 * primeira_margem_recusada walks the bands and stops at the first text that recusa_margem refuses.
 * grava_margens runs that check with blanks allowed, then writes each margin, or its default,
 * followed by any extra keys, in a single grava_ini call.
 */
#include "calibration/margens.h"

#include "platform/files.h"
#include "platform/text_codec.h"
#include "settings/settings_file.h"

namespace calibration {

namespace {

// Blank after trim_blanks; such a text stands for the key's default on reading and on writing.
bool blank(const QString& text) { return platform::trim_blanks(text).isEmpty(); }

}  // namespace

QStringList le_margens(const QString& arquivo_ini, const QString& secao,
                       const std::vector<Margem>& margens) {
  // Checked once: when the file is missing, every box gets its default without any key being read.
  const bool existe = platform::file_exists(arquivo_ini);
  QStringList textos;
  for (const Margem& m : margens) {
    const QString lido = existe ? settings::pega_ini(arquivo_ini, secao, m.chave) : QString();
    textos << (blank(lido) ? m.padrao : lido);
  }
  return textos;
}

std::vector<print_run::FaixaMargem> faixas_de(const std::vector<Margem>& margens) {
  std::vector<print_run::FaixaMargem> faixas;
  for (const Margem& m : margens) faixas.push_back(m.faixa);
  return faixas;
}

std::optional<MargemRecusada> primeira_margem_recusada(
    const QStringList& textos, const std::vector<print_run::FaixaMargem>& faixas,
    bool brancas_passam) {
  // Walks the bands, not the texts: a missing text comes back empty from value(), and texts beyond
  // the last band are never checked.
  for (size_t i = 0; i < faixas.size(); ++i) {
    const QString& texto = textos.value(static_cast<qsizetype>(i));
    if (brancas_passam && blank(texto)) continue;
    if (const auto recusa = print_run::recusa_margem(texto, faixas[i]);
        recusa != print_run::RecusaMargem::Nenhuma)
      return MargemRecusada{static_cast<int>(i), recusa};
  }
  return std::nullopt;
}

ResultadoGravacao grava_margens(const QString& arquivo_ini, const QString& secao,
                                const std::vector<Margem>& margens, const QStringList& textos,
                                platform::LockWait& espera, const settings::ChavesIni& outras) {
  // Blanks pass here because they are written below as their defaults.
  if (primeira_margem_recusada(textos, faixas_de(margens), true))
    return ResultadoGravacao::Recusado;
  settings::ChavesIni chaves;
  for (size_t i = 0; i < margens.size(); ++i) {
    const QString& texto = textos.value(static_cast<qsizetype>(i));
    // For example, a blank second box writes margens[1].padrao, never the blank text.
    chaves.push_back({secao, margens[i].chave, blank(texto) ? margens[i].padrao : texto});
  }
  // Extra keys follow the margins in the same write.
  chaves.insert(chaves.end(), outras.begin(), outras.end());
  // One write: a run never reads some margins new and some old.
  return settings::grava_ini(arquivo_ini, chaves, espera) ? ResultadoGravacao::Gravado
                                                          : ResultadoGravacao::FalhaEscrita;
}

}  // namespace calibration
