#include "settings/shared_helpers.h"

#include <array>

#include "platform/printers.h"
#include "platform/text_codec.h"

namespace settings {

QString ret_digito_ean(const QString& code) {
  int sum = 0;
  for (int pos = 1; pos <= 12; ++pos) {
    int value = 0;
    if (pos <= code.size()) {
      const QChar c = code[pos - 1];
      if (c >= u'0' && c <= u'9') value = c.unicode() - u'0';
    }
    // GS1 weights: 3 on the even positions counted from the left of 12 digits.
    sum += (pos % 2 == 0) ? 3 * value : value;
  }
  return QStringLiteral(" ") + QString::number((10 - sum % 10) % 10);
}

bool seleciona_impressora(platform::PrinterSystem& printers, const QString& device_name) {
  return printers.select(device_name);
}

std::int16_t filtra_decimal(std::int16_t key_code) {
  if (key_code >= '0' && key_code <= '9') return key_code;
  switch (key_code) {
    case 8:   // Backspace
    case 44:  // comma
    case 45:  // minus
      return key_code;
    case 46:  // period, shown as the decimal comma
      return 44;
    default:
      return 0;
  }
}

namespace {
// HTML 4 character entity set for ISO 8859-1, codes 192 to 255. The QR
// generator reads every one of them back, the division sign and the y with
// diaeresis included.
constexpr std::array<const char*, 64> kLatin1Entities = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
}  // namespace

QString entidade_html(const QString& character) {
  if (character.isEmpty()) return QString();
  const int code = platform::cp1252_code(character[0]);
  if (code < 192 || code > 255) return QString();
  return u'&' + QString::fromLatin1(kLatin1Entities[code - 192]) + u';';
}

QString codifica_html(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (platform::cp1252_code(c) >= 192)
      out += entidade_html(QString(c));
    else
      out += c;
  }
  return out;
}

bool cabe_em_linha_cp1252(const QString& text) {
  for (QChar c : text) {
    const int code = platform::cp1252_code(c);
    // The five codes the page leaves undefined come back as C1 controls.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F && c.unicode() == code))
      return false;
  }
  return true;
}

}  // namespace settings
