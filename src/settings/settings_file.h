#pragma once
// "Torvane.ini" in the program folder, read one key at a time; each save
// writes its keys in one go.
#include <QString>

#include "platform/profile.h"

namespace settings {

inline const QString kIniName = QStringLiteral("Torvane.ini");

// The settings file of a program folder: one separator between the two.
QString caminho_ini(const QString& program_folder);

// Reads one key whole, however long; the default for a missing file, section or key.
QString pega_ini(const QString& path, const QString& section, const QString& key,
                 const QString& default_value = QString());

// Keys of one save, in the order they are written.
using ChavesIni = std::vector<platform::ProfileEntry>;

// Writes the keys of one save in one write: all of them, or none when the
// file could not be written (false). A file that is there but may not be
// written in place (read-only, another account's) is a failed save, never
// replaced.
bool grava_ini(const QString& path, const ChavesIni& chaves);
// The same, waiting for the lock as espera says: a handler's saves share the
// operator's action's wait.
bool grava_ini(const QString& path, const ChavesIni& chaves, platform::LockWait& espera);
// Writes one key; false when the file could not be written.
bool grava_ini(const QString& path, const QString& section, const QString& key,
               const QString& value);

// "Não foi possível ler as configurações em ...": a settings file that is
// there but cannot be read, whose margins no label may print without; empty
// when it reads or is not there.
QString mensagem_ini_ilegivel(const QString& path);

// Deletes "IMPRIMIR.BAT" from the program folder when it is there.
void apaga_imprimir_bat(const QString& program_folder);

// Writes the defaults of a new settings file in one write and deletes
// "IMPRIMIR.BAT". Returns false when the write failed.
bool gera_ini_base(const QString& program_folder);

// The pack-accessory panel options that travel through the settings file.
struct PackPanelOptions {
  bool pdf = false;      // chkpdf
  QString pdf_col1;      // txtx1
  QString pdf_col2;      // txtx2
  QString pdf_posy;      // txty1
  bool use_position = false;  // chklog
  QString string_max;    // txtmax
  QString p190;          // txt190
  QString p190a;         // txt190a
};

// The eight pack-panel keys in their order.
ChavesIni chaves_do_painel(const PackPanelOptions& options);

// Saves the eight pack-panel keys in one write; false when it failed.
bool GRAVATMPINI(const QString& path, const PackPanelOptions& options);
bool GRAVATMPINI(const QString& path, const PackPanelOptions& options, platform::LockWait& espera);

}  // namespace settings
