#include "platform/fonts.h"

#include <QFont>

namespace platform {

const std::vector<FontSubstitute>& font_substitutes() {
  static const std::vector<FontSubstitute> table = {
      {QStringLiteral("Franklin Gothic Medium"), QStringLiteral("Roboto")},
      {QStringLiteral("Franklin Gothic Semilight"), QStringLiteral("Carlito")},
      {QStringLiteral("Estrangelo Edessa"), QStringLiteral("Roboto Condensed")},
      {QStringLiteral("Malgun Gothic Semilight"), QStringLiteral("Roboto Light")},
  };
  return table;
}

void install_font_substitutes() {
  // Qt keeps each substitute once, however often it is inserted.
  for (const FontSubstitute& s : font_substitutes()) QFont::insertSubstitution(s.family, s.substitute);
}

}  // namespace platform
