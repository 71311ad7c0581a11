/*
 * Checks how ret_codcomplemento picks the box-front record for an item and a size, and fills
 * lblbarra from its EAN and lblmaster from its master code. In a normal record, field 1 is the
 * colour, 2 the size, 4 the description, 5 the EAN and 6 the master code. A size of "0" switches
 * to the accessory layout. frente() builds normal records for the item ABC1234 / BOTA / PRETO.
 */
#include <gtest/gtest.h>

#include "orders/box_front_loader.h"
#include "orders_test_util.h"

using namespace orders;

namespace {

// A box-front record of item ABC1234 / BOTA / PRETO.
QString frente(const QString& size, const QString& ean, const QString& master = u"ABC1234034"_s) {
  return u"1;PRETO;"_s + size + u";x;BOTA;"_s + ean + u";"_s + master + u";20;B;V"_s;
}

CodigosTamanho lookup(const QStringList& linhas, const QString& size) {
  return ret_codcomplemento(linhas, size, u"ABC1234"_s, u"BOTA"_s, u"PRETO"_s);
}

}  // namespace

// The appended digit follows the EAN-13 rule, with weights 1 and 3 alternating. For 590123412345
// the sum is 83, so the digit is 10 - 3 = 7. In "78912345678X" the X weighs 0, the sum is 108, and
// the digit is 2.
TEST(SizeCodesLookup, EanIsTrimmedAndTwelveDigitsGetTheirCheckDigit) {
  const struct {
    const char* ean;
    const char* lblbarra;
  } cases[] = {
      {"590123412345", "5901234123457"},  {"400638133393", "4006381333931"},
      {"978020137962", "9780201379624"},  {"  590123412345 ", "5901234123457"},
      {"5901234123450", "5901234123450"},  // 13 characters stay, wrong check digit and all
      {"12345678", "12345678"},           {"", ""},
      {"78912345678X", "78912345678X2"},  // a letter counts 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ean);
    const CodigosTamanho codes = lookup({frente(u"34"_s, QString::fromUtf8(c.ean))}, u"34"_s);
    EXPECT_EQ(codes.lblbarra, QString::fromUtf8(c.lblbarra));
    EXPECT_EQ(codes.lblmaster, u"ABC1234034"_s);
  }
}

// The AZUL row fails on its colour. " ABC1234034" fails because its first seven characters, "
// ABC123", are not the item code. So "ABC1234034 " is the first match, and its master code comes
// back trimmed.
TEST(SizeCodesLookup, SizeIsComparedExactlyAndTheFirstRecordWins) {
  const QStringList linhas = {
      u"1;AZUL;34;x;BOTA;111111111111;ABC1234099;20;B;V"_s,   // another colour
      frente(u"34"_s, u"1111111111111"_s, u" ABC1234034"_s),  // code cut to 7 before trimming
      frente(u"34"_s, u"2222222222222"_s, u"ABC1234034 "_s),
      frente(u" 35"_s, u"3333333333333"_s, u"ABC1234035"_s),
      frente(u"34"_s, u"4444444444444"_s),
  };
  EXPECT_EQ(lookup(linhas, u"34"_s).lblbarra, u"2222222222222"_s);
  EXPECT_EQ(lookup(linhas, u"34"_s).lblmaster, u"ABC1234034"_s);
  // Sizes are not trimmed: " 35" matches only " 35", and "35" matches nothing. When nothing
  // matches, both codes are empty.
  EXPECT_EQ(lookup(linhas, u" 35"_s).lblbarra, u"3333333333333"_s);
  EXPECT_EQ(lookup(linhas, u"35"_s).lblbarra, QString());
  EXPECT_EQ(lookup(linhas, u"36"_s).lblmaster, QString());
  // The item comes from the window's fields, trimmed.
  EXPECT_EQ(ret_codcomplemento(linhas, u"34"_s, u" ABC1234"_s, u"BOTA "_s, u" PRETO"_s).lblbarra, u"2222222222222"_s);
  // The description is compared case-sensitively.
  EXPECT_EQ(ret_codcomplemento(linhas, u"34"_s, u"ABC1234"_s, u"Bota"_s, u"PRETO"_s).lblbarra, QString());
}

TEST(SizeCodesLookup, ShortRecordBeforeTheMatchIsPassedOver) {
  const QStringList linhas = {u"1;PRETO;34"_s, u"1;PRETO;0;BOLSA"_s, frente(u"34"_s, u"5901234123457"_s),
                              u"1;PRETO;U;BOLSA;23;A;7891111111111;ABC1234001"_s};
  // Records with too few fields for their layout are passed over rather than ending the search.
  EXPECT_EQ(lookup(linhas, u"34"_s).lblbarra, u"5901234123457"_s);
  // With size "0", "1;PRETO;0;BOLSA" has the right description but no EAN field, so the last
  // record is the one used.
  EXPECT_EQ(ret_codcomplemento(linhas, u"0"_s, u"ABC1234"_s, u"BOLSA"_s, u"PRETO"_s).lblbarra, u"7891111111111"_s);
}

TEST(SizeCodesLookup, SizeZeroReadsTheAccessoryLayout) {
  // Accessory layout: colour 1, description 3, EAN 6, master 7; size not compared.
  const QStringList linhas = {u"10;PRETO;U;BOLSA;23;A; 789111111111 ;BOL1234001;99,90;;;x"_s};
  const CodigosTamanho codes = ret_codcomplemento(linhas, u"0"_s, u"BOL1234"_s, u"BOLSA"_s, u"PRETO"_s);
  // The EAN is trimmed and, being 12 digits with a weighted sum of 59, gets the check digit 1.
  EXPECT_EQ(codes.lblbarra, u"7891111111111"_s);
  EXPECT_EQ(codes.lblmaster, u"BOL1234001"_s);
  // Size "U" reads the normal layout, where field 4 holds "23" and not BOLSA, so nothing is found.
  EXPECT_EQ(ret_codcomplemento(linhas, u"U"_s, u"BOL1234"_s, u"BOLSA"_s, u"PRETO"_s).lblbarra, QString());
}
