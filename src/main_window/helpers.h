#pragma once
// Helpers of the main window's widgets; the window-free ones live in
// settings/shared_helpers.h.
#include "settings/shared_helpers.h"

class QLineEdit;

namespace main_window {

using settings::codifica_html;
using settings::entidade_html;
using settings::filtra_decimal;
using settings::ret_digito_ean;
using settings::seleciona_impressora;

// Selects from the start as many characters as the trimmed text holds.
void seleciona_tudo(QLineEdit* field);

}  // namespace main_window
