#include "settings/settings_file.h"

#include <array>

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

bool grava_ini(const QString& path, const QString& section, const QString& key,
               const QString& value) {
  return platform::write_profile_string(path, section, key, value);
}

bool gera_ini_base(const QString& program_folder) {
  const QString path = caminho_ini(program_folder);
  struct Default {
    const char* section;
    const char* key;
    QString value;
  };
  const std::array<Default, 17> defaults = {{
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
  }};
  bool all_written = true;
  for (const Default& d : defaults)
    all_written &= grava_ini(path, QString::fromLatin1(d.section), QString::fromLatin1(d.key), d.value);
  const QString bat = platform::join_path(program_folder, QStringLiteral("IMPRIMIR.BAT"));
  if (platform::file_exists(bat)) platform::delete_file(bat);
  return all_written;
}

bool GRAVATMPINI(const QString& path, const PackPanelOptions& o) {
  const QString bar = QStringLiteral("BARRAVERTICAL");
  const QString pack = QStringLiteral("PACKACESSORIO");
  return grava_ini(path, bar, "PDF", o.pdf ? "1" : "0") &&
         grava_ini(path, bar, "PdfCol1", o.pdf_col1) &&
         grava_ini(path, bar, "PdfCol2", o.pdf_col2) &&
         grava_ini(path, bar, "PdfPosy", o.pdf_posy) &&
         grava_ini(path, pack, "SELECIONADO", o.use_position ? "1" : "0") &&
         grava_ini(path, pack, "STRINGMAX", o.string_max) &&
         grava_ini(path, pack, "P190", o.p190) &&
         grava_ini(path, pack, "P190A", o.p190a);
}

}  // namespace settings
