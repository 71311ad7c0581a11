#pragma once
// Window-free helpers shared by the main window, the order loaders, the print
// runs and the dialogs.
#include <QString>
#include <cstdint>

namespace platform {
class PrinterSystem;
}

namespace settings {

// The EAN-13 check digit of the first 12 characters, after one blank (" 7").
// A position that is missing or not a digit counts 0.
QString ret_digito_ean(const QString& code);

// Makes the installed printer of exactly this device name current.
bool seleciona_impressora(platform::PrinterSystem& printers, const QString& device_name);

// Key filter of decimal entry: digits, Backspace, comma, minus pass; a period
// becomes a comma; anything else gives 0.
std::int16_t filtra_decimal(std::int16_t key_code);

// Windows-1252 codes 192 to 255 as HTML named references.
QString codifica_html(const QString& text);
QString entidade_html(const QString& character);

// The text can stand on one line of a Windows-1252 file as it is: every
// character is in the code page, none is a control character.
bool cabe_em_linha_cp1252(const QString& text);

}  // namespace settings
