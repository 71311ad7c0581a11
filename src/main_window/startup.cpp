/*
 * Helpers for start-up decisions that need no window. They pick the printer entry to select, build
 * the missing-pictures message and the window title, read the EAN width factor within its range,
 * and list the required fonts the printer lacks. Each one returns a value for the caller to show
 * or apply.
 */
#include "main_window/startup.h"

#include <algorithm>

#include "platform/text_codec.h"
#include "settings/numbers.h"

namespace main_window {

PrinterChoice escolhe_impressoras(const QStringList& installed,
                                  const std::optional<QString>& default_name) {
  PrinterChoice choice;
  choice.names = installed;
  // No default (CUPS often names none) or one that names no listed printer
  // leaves the first one chosen.
  if (!installed.isEmpty())
    choice.selected =
        default_name ? std::max(0, static_cast<int>(installed.indexOf(*default_name))) : 0;
  return choice;
}

QString mensagem_arquivos_faltando(const QStringList& missing_entries) {
  if (missing_entries.isEmpty()) return QString();
  QString text = QStringLiteral("O(s) arquivo(s): ");
  // Each missing entry goes on its own CRLF line between the two fixed sentences.
  for (const QString& entry : missing_entries) text += QStringLiteral("\r\n") + entry;
  return text + QStringLiteral("\r\nNão foi(ram) localizado(s)!");
}

QString titulo_com_versao(const QString& title, const QString& version) {
  return title + QStringLiteral(" [Versão: ") + version + u']';
}

float le_fator_correcao(const QString& text) {
  const auto value = settings::to_number(text);
  // The range is 106/128 = 0.828125 to 35/16 = 2.1875. Text that gives 3 is over the top, and text
  // that is no number fails to_number; both get 1.1.
  if (!value || *value < kFatorCorrecaoMinimo || *value > kFatorCorrecaoMaximo)
    return kFatorCorrecaoPadrao;
  return static_cast<float>(*value);
}

QString verifica_fontes_mensagem(const std::optional<QStringList>& printer_fonts) {
  if (!printer_fonts) return QString();
  std::array<bool, 4> found{};
  for (const QString& font : *printer_fonts) {
    // Names are compared trimmed and upper-cased on both sides, and a font already found is not
    // matched again.
    const QString name = platform::trim_blanks(font).toUpper();
    for (int i = 0; i < 4; ++i)
      if (!found[i] && name == kFontesNecessarias[i].toUpper()) found[i] = true;
  }
  QString list;
  for (int i = 0; i < 4; ++i)
    if (!found[i]) list += kFontesNecessarias[i] + u',';
  if (list.isEmpty()) return QString();
  return QStringLiteral("Atenção: Instale as seguintes fontes: ") + list;
}

}  // namespace main_window
