/*
 * Selects a line edit's text from position zero, for as many characters as its trimmed text has.
 */
#include "main_window/helpers.h"

#include <QLineEdit>

#include "platform/text_codec.h"

namespace main_window {

void seleciona_tudo(QLineEdit* field) {
  if (!field) return;
  const QString text = field->text();
  field->setSelection(0, static_cast<int>(platform::trim_blanks(text).size()));
}

}  // namespace main_window
