#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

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

QStringList families_with_substitutes(const QStringList& installed) {
  struct Twin {
    const char16_t* family;
    const char16_t* twin;
  };
  // fontconfig maps these names by itself.
  static constexpr Twin kMetricTwins[] = {{u"Calibri", u"Carlito"}, {u"Arial", u"Liberation Sans"}};
  QStringList families = installed;
  const auto add_if_installed = [&](const QString& family, const QString& stand_in) {
    if (installed.contains(stand_in, Qt::CaseInsensitive) &&
        !families.contains(family, Qt::CaseInsensitive))
      families << family;
  };
  for (const FontSubstitute& s : font_substitutes()) add_if_installed(s.family, s.substitute);
  for (const Twin& t : kMetricTwins)
    add_if_installed(QString::fromUtf16(t.family), QString::fromUtf16(t.twin));
  return families;
}

void install_font_substitutes() {
  // Qt keeps each substitute once, however often it is inserted.
  for (const FontSubstitute& s : font_substitutes()) QFont::insertSubstitution(s.family, s.substitute);
}

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

void FontConfigWarmUp::wait() {
  // joinable() is false once joined, so the destructor's wait() after an explicit one does
  // nothing.
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
