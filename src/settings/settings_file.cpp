/*
 * Locates, reads and writes the settings file through the platform profile functions. Each read
 * fetches one key and falls back to a default. Each save passes its keys as one batch to a single
 * write call. Other helpers build the message for a file that cannot be read, write a new file's
 * defaults, and turn the pack-panel options into keys.
 */
#include "settings/settings_file.h"

#include "platform/files.h"
#include "platform/profile.h"

namespace settings {

QString caminho_ini(const QString& program_folder) {
  return platform::join_path(program_folder, kIniName);
}

QString pega_ini(const QString& path, const QString& section, const QString& key,
                 const QString& default_value) {
  // One read whatever the value's length: no buffer to grow and read again.
  return platform::read_profile_value(path, section, key).value_or(default_value);
}

bool grava_ini(const QString& path, const ChavesIni& chaves) {
  return platform::write_profile_strings(path, chaves);
}

bool grava_ini(const QString& path, const ChavesIni& chaves, platform::LockWait& espera) {
  return platform::write_profile_strings(path, chaves, espera);
}

bool grava_ini(const QString& path, const QString& section, const QString& key,
               const QString& value) {
  return platform::write_profile_string(path, section, key, value);
}

QString mensagem_ini_ilegivel(const QString& path) {
  // Only the Unreadable status yields a message, so a missing file returns empty and the defaults
  // apply.
  if (platform::read_file_content(path).status != platform::FileContent::Status::Unreadable)
    return QString();
  return QStringLiteral("Não foi possível ler as configurações em %1: nada será impresso até que "
                        "o arquivo possa ser lido.")
      .arg(path);
}

bool gera_ini_base(const QString& program_folder) {
  const QString path = caminho_ini(program_folder);
  // Decimal defaults use a comma, the form that settings::to_number reads.
  const ChavesIni defaults = {
      {"Impressora", "Linguagem", "ZPL"},
      {"Impressora", "Porta", "Paralela"},
      {"Impressora", "PortaSerial", "Com1"},
      {"Impressora", "ConfiguracaoPortaSerial", "9800,N,8,1"},
      {"Impressora", "PortaParalela", "LPT1"},
      {"Impressora", "PortaParalelaUSB", "LPT1"},
      {"Impressora", "NomeCompartilhamento", "Zebra"},
      {"Impressora", "Path", program_folder},
      {"Impressora", "TipoOculta", "3"},
      {"MargemOcultaZebra", "Margem_oculta1", "0"},
      {"MargemOcultaZebra", "Margem_oculta11", "40"},
      {"MargemOcultaZebra", "Margem_oculta2", "2,2"},
      {"MargemOcultaZebra", "Mx4045_1", "0"},
      {"MargemOcultaZebra", "Mx4045_2", "40"},
      {"MargemOcultaZebra", "Mx4045", "2,2"},
      {"MargemOcultaZebra", "PackX", "2,2"},
      {"MargemOcultaZebra", "PackY", "2,1"},
  };
  const bool written = grava_ini(path, defaults);
  // The batch file is deleted even when the write failed; the return value reports only the write.
  apaga_imprimir_bat(program_folder);
  return written;
}

void apaga_imprimir_bat(const QString& program_folder) {
  const QString bat = platform::join_path(program_folder, QStringLiteral("IMPRIMIR.BAT"));
  if (platform::file_exists(bat)) platform::delete_file(bat);
}

ChavesIni chaves_do_painel(const PackPanelOptions& o) {
  const QString bar = QStringLiteral("BARRAVERTICAL");
  const QString pack = QStringLiteral("PACKACESSORIO");
  // The keys are written in this order, and each checkbox is stored as "1" or "0".
  return {{bar, "PDF", o.pdf ? "1" : "0"},
          {bar, "PdfCol1", o.pdf_col1},
          {bar, "PdfCol2", o.pdf_col2},
          {bar, "PdfPosy", o.pdf_posy},
          {pack, "SELECIONADO", o.use_position ? "1" : "0"},
          {pack, "STRINGMAX", o.string_max},
          {pack, "P190", o.p190},
          {pack, "P190A", o.p190a}};
}

bool GRAVATMPINI(const QString& path, const PackPanelOptions& o) {
  return grava_ini(path, chaves_do_painel(o));
}

bool GRAVATMPINI(const QString& path, const PackPanelOptions& o, platform::LockWait& espera) {
  return grava_ini(path, chaves_do_painel(o), espera);
}

}  // namespace settings
