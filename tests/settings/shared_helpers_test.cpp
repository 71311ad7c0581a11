/*
 * Tests for the settings helpers. They cover the EAN check digit, exact-name printer selection
 * against a FakePrinters double, key-by-key filtering of decimal input, HTML named references for
 * characters 192 and up, the single-line code-page check, and the entity table. Each test feeds
 * fixed inputs and compares the results with literal expected values, with the input streamed into
 * the failure message.
 */
#include "settings/shared_helpers.h"

#include <gtest/gtest.h>

#include "support/doubles.h"

using namespace settings;

// Each expected result is a blank followed by one digit. The digits agree with weights 1 and 3
// alternating from the left: for "12345", 1 + 6 + 3 + 12 + 5 = 27, the next multiple of ten is 30,
// and the digit is 3.
TEST(RetDigitoEan, CheckDigitsOfRealCodesAfterOneBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"590123412345", " 7"},   // GS1 example 5901234123457
      {"400638133393", " 1"},   // 4006381333931
      {"451234567890", " 6"},   // 4512345678906
      {"7891234567890", " 5"},  // only the first 12 count
      {"", " 0"},
      {"12345", " 3"},          // missing positions count 0
      {"78912345678X", " 2"},   // a letter counts 0
      {"000000000000", " 0"},
  };
  // Streaming the code into the failure message tells which case failed, since all cases share
  // this one check.
  for (const auto& [code, digit] : cases) EXPECT_EQ(ret_digito_ean(code), digit) << code;
}

// A failed selection must leave the current printer as it was. An empty printer list must refuse
// any name.
TEST(SelecionaImpressora, ExactCaseSensitiveName) {
  testing_support::FakePrinters printers({"Zebra", "Argox"}, "Zebra");
  EXPECT_TRUE(seleciona_impressora(printers, "Argox"));
  EXPECT_EQ(printers.current_printer(), "Argox");
  for (const char* other : {"argox", "Argox ", "Zeb", ""}) {
    EXPECT_FALSE(seleciona_impressora(printers, other)) << other;
    // The printer chosen before the loop stays current after every refused name: case, trailing
    // blank, prefix and empty.
    EXPECT_EQ(printers.current_printer(), "Argox");
  }
  testing_support::FakePrinters none;
  // A default-constructed FakePrinters has no names, so even a name that exists elsewhere is
  // refused.
  EXPECT_FALSE(seleciona_impressora(none, "Zebra"));
}

TEST(FiltraDecimal, DigitsCommaMinusBackspacePassAndPeriodBecomesComma) {
  QString typed;
  // The literal's bytes are fed one by one. Keys the filter maps to 0 are dropped, so 'a', the
  // blank and the carriage return vanish, while the period comes back as a comma.
  for (char c : QByteArray("2.5a -\r")) {
    if (const auto k = filtra_decimal(c)) typed += QChar(k);
  }
  EXPECT_EQ(typed, "2,5-");
  // Backspace must survive so the user can still erase in a filtered field.
  EXPECT_EQ(filtra_decimal(8), 8);
  EXPECT_EQ(filtra_decimal(13), 0);
}

TEST(CodificaHtml, Codes192AndUpBecomeNamedReferences) {
  EXPECT_EQ(codifica_html(QString::fromUtf8("Produção")), "Produ&ccedil;&atilde;o");
  EXPECT_EQ(codifica_html(QString::fromUtf8("São")), "S&atilde;o");
  // The ampersand and backslashes are below 192, so a path keeps them as they are.
  EXPECT_EQ(codifica_html("C:\\Pedidos & 12\\x"), "C:\\Pedidos & 12\\x");
  EXPECT_EQ(codifica_html(""), "");
  // The QR generator reads these back too: dropping them named another folder.
  EXPECT_EQ(codifica_html(QString::fromUtf8("a÷bÿ")), "a&divide;b&yuml;");
  // Below 192 the request carries the character itself.
  EXPECT_EQ(codifica_html(QString::fromUtf8("º€")), QString::fromUtf8("º€"));
}

TEST(CabeEmLinhaCp1252, EveryCharacterInTheCodePageAndNoControls) {
  for (const char* ok : {"", "/opt/Produção/a÷bÿ", "C:\\x €º"})
    EXPECT_TRUE(settings::cabe_em_linha_cp1252(QString::fromUtf8(ok))) << ok;
  for (const char* no : {"Łódź", "/opt/jdk-Ω/bin", "a\nb", "a\rb", "a\tb", "\x7f"})
    EXPECT_FALSE(settings::cabe_em_linha_cp1252(QString::fromUtf8(no))) << no;
  // A byte the code page leaves undefined decodes to its C1 control.
  EXPECT_FALSE(settings::cabe_em_linha_cp1252(QString(QChar(0x81))));
}

TEST(EntidadeHtml, MatchesTheHtml4Latin1EntitySet) {
  // From the HTML 4 entity declarations for ISO 8859-1, codes 192 to 255.
  const char* const names =
      "Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave "
      "Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash Ugrave Uacute "
      "Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig ccedil egrave "
      "eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml "
      "divide oslash ugrave uacute ucirc uuml yacute thorn yuml";
  const QStringList list = QString::fromLatin1(names).split(' ');
  // Exactly 64 names make list[code - 192] cover 192 to 255 with no gap or overrun.
  ASSERT_EQ(list.size(), 64);
  for (int code = 192; code <= 255; ++code) {
    EXPECT_EQ(entidade_html(QString(QChar(code))), "&" + list[code - 192] + ";") << code;
  }
  // A character below 192 has no entity, and the result is empty.
  EXPECT_EQ(entidade_html("a"), "");
}
