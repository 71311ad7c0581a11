#pragma once
// "Torvane.ini" in the program folder, read and written one key at a time.
#include <QString>

namespace settings {

inline const QString kIniName = QStringLiteral("Torvane.ini");

// The settings file of a program folder: one separator between the two.
QString caminho_ini(const QString& program_folder);

// Reads one key whole, however long; the default for a missing file, section or key.
QString pega_ini(const QString& path, const QString& section, const QString& key,
                 const QString& default_value = QString());

// Writes one key; false when the file could not be written.
bool grava_ini(const QString& path, const QString& section, const QString& key,
               const QString& value);

// Deletes "IMPRIMIR.BAT" from the program folder when it is there.
void apaga_imprimir_bat(const QString& program_folder);

// Writes the defaults of a new settings file and deletes "IMPRIMIR.BAT". A step
// that fails is skipped. Returns false when any write failed.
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

// Saves the eight pack-panel keys in their order; stops at the first write
// that fails and returns false.
bool GRAVATMPINI(const QString& path, const PackPanelOptions& options);

}  // namespace settings
