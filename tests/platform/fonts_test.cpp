/*
 * Checks that the font families the labels name resolve, through the installed substitutes, to the
 * chosen faces, and that their digits are as wide as expected. Widths are measured in ems at a
 * 1000-pixel size. It also checks that each substitute's bold digits stay well under the bold
 * DejaVu Sans fallback, and that installing twice adds no duplicate. Last, it checks that
 * families_with_substitutes counts a family only when its substitute is in the installed list.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace {

double digit_em(const QFont& font) {
  // The average advance of the ten digits divided by the pixel size gives the width of one digit
  // in ems.
  return QFontMetricsF(font).horizontalAdvance(QStringLiteral("0123456789")) / 10 / font.pixelSize();
}

QFont sized(const QString& family, bool bold = false) {
  QFont f(family);
  // A large pixel size keeps rounding of the advances small against the 0.003 em tolerance.
  f.setPixelSize(1000);
  f.setBold(bold);
  return f;
}

// The test program installs the substitutes as the program does at start-up.
TEST(FontSubstitutes, EveryFamilyTheLabelsNameDrawsInItsChosenFace) {
  struct Case {
    QString family, face;
    double digit_em;
  };
  const std::vector<Case> cases = {
      {"Franklin Gothic Medium", "Roboto", 0.562},
      {"Franklin Gothic Semilight", "Carlito", 0.507},
      {"Estrangelo Edessa", "Roboto Condensed", 0.494},
      {"Malgun Gothic Semilight", "Roboto Light", 0.555},
      // The metric twins come from fontconfig itself.
      {"Calibri", "Carlito", 0.507},
      {"Arial", "", 0.556},  // Liberation Sans, or Arimo where fonts-croscore is in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family.toStdString());
    const QFont f = sized(c.family);
    // An empty face, as for Arial, checks only the width.
    if (!c.face.isEmpty()) EXPECT_EQ(QFontInfo(f).family(), c.face);
    EXPECT_NEAR(digit_em(f), c.digit_em, 0.003);
  }
}

TEST(FontSubstitutes, BoldDigitsStayFarNarrowerThanTheFallback) {
  // The fallback's bold digits pushed the large reference into the barcode.
  const double fallback = digit_em(sized("DejaVu Sans", true));
  for (const platform::FontSubstitute& s : platform::font_substitutes()) {
    SCOPED_TRACE(s.family.toStdString());
    // Each substitute's bold digits must be more than 0.1 em narrower than the fallback's.
    EXPECT_LT(digit_em(sized(s.family, true)), fallback - 0.1);
  }
}

TEST(FontSubstitutes, InstallingTwiceRegistersEachSubstituteOnce) {
  platform::install_font_substitutes();
  for (const platform::FontSubstitute& s : platform::font_substitutes()) {
    const QStringList subs = QFont::substitutes(s.family);
    // Substitute names are compared without regard to case.
    const auto same = [&](const QString& f) { return f.compare(s.substitute, Qt::CaseInsensitive) == 0; };
    EXPECT_EQ(std::count_if(subs.begin(), subs.end(), same), 1);
  }
}

}  // namespace

TEST(FontSubstitutes, AFamilyCountsAsInstalledOnlyWhenItsStandInIs) {
  const QStringList installed = {"Roboto Condensed", "Carlito", "DejaVu Sans"};
  // Roboto Condensed covers Estrangelo Edessa, Carlito covers Franklin Gothic Semilight and
  // Calibri, and DejaVu Sans counts as itself. The other families' substitutes are not in the
  // list.
  const QStringList families = platform::families_with_substitutes(installed);
  for (const char* present : {"Estrangelo Edessa", "Franklin Gothic Semilight", "Calibri", "DejaVu Sans"})
    EXPECT_TRUE(families.contains(present)) << present;
  for (const char* missing : {"Franklin Gothic Medium", "Malgun Gothic Semilight", "Arial"})
    EXPECT_FALSE(families.contains(missing)) << missing;
}
