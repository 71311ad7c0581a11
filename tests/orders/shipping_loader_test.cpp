/*
 * Checks how carrega_corrugado finds the shipping line for an item key of the form "code |
 * description | colour" and fills an ItemCorrugado from it, with the field positions set by how
 * many fields the line has and by the department flag. It also checks how faixa_volumes and
 * le_volume read a volume text of the form n/N. Every line is built by numbered(), so an expected
 * value such as "f11" names the field it was read from. The volume tests show which texts are
 * refused, and that numbers stop at 32767.
 */
#include "orders/shipping_loader.h"

#include <gtest/gtest.h>

#include "orders/order_record.h"
#include "orders_test_util.h"

using namespace orders;
using orders_test::record;

namespace {

// A shipping line whose fields from 6 on hold their own number ("f6", "f7" ...),
// so each expectation names the field it came from.
QString numbered(int n, const QString& chave_field_value = {}) {
  // Fields 0 to 5 are always overwritten, and field 6 only when a value is given, so n must be
  // large enough for those indices; every caller here passes 12 or more.
  QStringList f = split_fields(record(n, {}));
  for (int i = 6; i < n; ++i) f[i] = u"f"_s + QString::number(i);
  // Fixed values for fields 0 to 5; the expectations read field 0 as the quantity, 2 as the code,
  // 3 as the supplier, 4 as the colour and 5 as the description, while field 1 is not checked.
  f[0] = u"12"_s, f[1] = u"x"_s, f[2] = u"M"_s, f[3] = u"FORN"_s, f[4] = u"PRETO"_s, f[5] = u"BOTA"_s;
  // An empty argument keeps "f6", which is why the 13-field layout without a department is looked
  // up with the key "f6 | BOTA | PRETO": there the key's code comes from field 6.
  if (!chave_field_value.isEmpty()) f[6] = chave_field_value;
  return f.join(u';');
}

}  // namespace

// Each row gives a field count and the department flag, then the key that finds the line and the
// field each output comes from. "f10/f13" means the week joins field 10 and field 13 with a slash.
// At 14 fields the EAN moves to field 6 and the prepack to field 7, and from 15 fields both read
// field 6. With 17 fields and no department, and at 162 fields, the grade and later fields move up
// by one.
TEST(ShippingLoader, EachLayoutFillsItsFields) {
  const struct {
    int fields;
    bool dept;
    const char* key;
    const char *prepack, *ean, *grade1, *grade2, *total, *semana, *destino, *volume, *campanha, *departamento, *inicio;
  } cases[] = {
      {13, false, "f6 | BOTA | PRETO", "f6", "", "f7", "f8", "f9", "f10", "f11", "f12", "", "", ""},
      {13, true, "M | BOTA | PRETO", "f6", "", "f7", "f8", "f9", "f10", "f11", "f12", "", "", ""},
      {14, false, "M | BOTA | PRETO", "f7", "f6", "f8", "f9", "f10", "f11", "f12", "f13", "", "", ""},
      {15, false, "M | BOTA | PRETO", "f6", "f6", "f7", "f8", "f9", "f10/f13", "f11", "f12", "", "", ""},
      {16, false, "M | BOTA | PRETO", "f6", "f6", "f7", "f8", "f9", "f10/f13", "f11", "f12", "f14", "f15", ""},
      {17, true, "M | BOTA | PRETO", "f6", "f6", "f7", "f8", "f9", "f10/f13", "f11", "f12", "f14", "f15", "f16"},
      {17, false, "M | BOTA | PRETO", "f6", "f6", "f8", "f9", "f10", "f11/f14", "f12", "f13", "", "", ""},
      {162, false, "M | BOTA | PRETO", "f6", "f6", "f8", "f9", "f10", "f11/f14", "f12", "f13", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fields << (c.dept ? " department" : ""));
    const ItemCorrugado item = carrega_corrugado(QString::fromUtf8(c.key), {numbered(c.fields)}, c.dept);
    ASSERT_TRUE(item.found);
    EXPECT_EQ(item.txtqte1, u"12"_s);
    EXPECT_EQ(item.txtcodigo1, u"M"_s);
    EXPECT_EQ(item.txtfornecedor1, u"FORN"_s);
    EXPECT_EQ(item.txtcor1, u"PRETO"_s);
    EXPECT_EQ(item.txtdescricao1, u"BOTA"_s);
    EXPECT_EQ(item.txtprepack, QString::fromUtf8(c.prepack));
    EXPECT_EQ(item.txtean, QString::fromUtf8(c.ean));
    // Only the 13-field layout hides the EAN.
    EXPECT_EQ(item.ean_visivel, c.fields != 13);
    EXPECT_EQ(item.txtgrade1, QString::fromUtf8(c.grade1));
    EXPECT_EQ(item.txtgrade2, QString::fromUtf8(c.grade2));
    EXPECT_EQ(item.txttotgrade, QString::fromUtf8(c.total));
    EXPECT_EQ(item.txtsemana1, QString::fromUtf8(c.semana));
    EXPECT_EQ(item.txtdestino1, QString::fromUtf8(c.destino));
    EXPECT_EQ(item.txtvolume, QString::fromUtf8(c.volume));
    EXPECT_EQ(item.txtcampanha, QString::fromUtf8(c.campanha));
    EXPECT_EQ(item.txtdepartamento, QString::fromUtf8(c.departamento));
    EXPECT_EQ(item.txtiniciopromocao, QString::fromUtf8(c.inicio));
  }
}

TEST(ShippingLoader, WeekSuffixRules) {
  const QString key = u"M | BOTA | PRETO"_s;
  // The lambda puts "23" in the week's base field and the given value in its suffix field, then
  // returns the joined week text.
  const auto semana = [&](int n, bool dept, int base, int suffix, const QString& value) {
    QStringList f = split_fields(numbered(n));
    f[base] = u"23"_s;
    f[suffix] = value;
    return carrega_corrugado(key, {f.join(u';')}, dept).txtsemana1;
  };
  // With 15 and 16 fields, a blank or empty suffix drops the slash, while " 24" is joined
  // untrimmed. With 17 fields, an empty suffix still gives "23/" in both the department and the
  // plain layout. At 162 fields, a single space gives "23".
  EXPECT_EQ(semana(15, false, 10, 13, u"  "_s), u"23"_s);
  EXPECT_EQ(semana(16, false, 10, 13, u" 24"_s), u"23/ 24"_s);
  EXPECT_EQ(semana(16, false, 10, 13, QString()), u"23"_s);
  EXPECT_EQ(semana(17, true, 10, 13, QString()), u"23/"_s);
  EXPECT_EQ(semana(17, false, 11, 14, QString()), u"23/"_s);
  EXPECT_EQ(semana(162, false, 11, 14, u" "_s), u"23"_s);
}

TEST(ShippingLoader, FirstLineOfTheItemIsTheOne) {
  QStringList other = split_fields(numbered(14));
  other[4] = u"AZUL"_s;
  QStringList second = split_fields(numbered(14));
  second[13] = u"2/2"_s;
  // The 12-field line and the AZUL line do not match the key. The result's volume is "f13" and not
  // "2/2", so the later line with the same key is not taken.
  const QStringList linhas = {numbered(12), other.join(u';'), numbered(18), numbered(14), second.join(u';')};
  // The outer spaces and the spaces around the bars in the key do not stop the match. The
  // lowercase colour below does, so the comparison is case-sensitive.
  const ItemCorrugado item = carrega_corrugado(u" M|BOTA | PRETO "_s, linhas, false);
  ASSERT_TRUE(item.found);
  EXPECT_EQ(item.txtvolume, u"f13"_s);
  EXPECT_FALSE(carrega_corrugado(u"M | BOTA | preto"_s, linhas, false).found);
}

TEST(ShippingLoader, VolumeTextFillsThePickers) {
  QStringList f = split_fields(numbered(14));
  f[13] = u"1/5"_s;
  const ItemCorrugado item = carrega_corrugado(u"M | BOTA | PRETO"_s, {f.join(u';')}, false);
  ASSERT_TRUE(item.volumes);
  // "1/5" lists every volume from 1 to 5, and the last one becomes lblmax.
  EXPECT_EQ(item.volumes->entries, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
  EXPECT_EQ(item.lblmax, u"5"_s);
  EXPECT_TRUE(item.volumes->erro.isEmpty());
}

TEST(ShippingLoader, NothingFoundLeavesEverythingEmpty) {
  const ItemCorrugado none = carrega_corrugado(u"X | BOTA | PRETO"_s, {numbered(14)}, false);
  EXPECT_FALSE(none.found);
  EXPECT_FALSE(none.ean_visivel);
  EXPECT_TRUE(none.txtcodigo1.isEmpty());
  // When nothing is found, volumes is still set, as an empty list, unlike the blank key below.
  ASSERT_TRUE(none.volumes);
  EXPECT_TRUE(none.volumes->entries.isEmpty());
  EXPECT_TRUE(none.lblmax.isEmpty());
  // A blank picker text leaves the volume pickers as they are.
  EXPECT_FALSE(carrega_corrugado(u"  "_s, {numbered(14)}, false).volumes.has_value());
}

// A range is accepted only as n/N with 1 <= n <= N and N at most 32767. Leading zeros and spaces
// around the numbers are allowed, but a zero value is not. Empty or blank text gives no entries
// and no error.
TEST(ShippingLoader, VolumeRanges) {
  const struct {
    const char* text;
    QStringList entries;
    bool erro;
  } cases[] = {
      {"1/5", {"1", "2", "3", "4", "5"}, false},
      {"01/03", {"1", "2", "3"}, false},
      {"3/3", {"3"}, false},
      {" 2 / 4 ", {"2", "3", "4"}, false},
      {"", {}, false},
      {"   ", {}, false},
      // Not n/N, or a volume or total of 0: refused, not left to print nothing.
      {"5", {}, true},
      {"0/0", {}, true},
      {"00/03", {}, true},
      {"0/3", {}, true},
      {"1/0", {}, true},
      {"5/2", {}, true},
      {"A/B", {}, true},
      {"1/", {}, true},
      {"-1/3", {}, true},
      {"1,5/3", {}, true},
      {"1/2/3", {}, true},
      {"1/40000", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const FaixaVolumes faixa = faixa_volumes(QString::fromUtf8(c.text));
    EXPECT_EQ(faixa.entries, c.entries);
    // lblmax is always the last entry, or empty when there are none.
    EXPECT_EQ(faixa.lblmax, c.entries.isEmpty() ? QString() : c.entries.last());
    EXPECT_EQ(!faixa.erro.isEmpty(), c.erro);
  }
  EXPECT_EQ(faixa_volumes(u"5/2"_s).erro, u"Faixa de volumes inválida: 5/2"_s);
  // The error repeats the text after trimming: " 2 " is reported as "2".
  EXPECT_EQ(faixa_volumes(u" 2 "_s).erro, u"Faixa de volumes inválida: 2"_s);
  EXPECT_EQ(faixa_volumes(u"00/03"_s).erro, u"Faixa de volumes inválida: 00/03"_s);
  EXPECT_EQ(faixa_volumes(u"01/03"_s).entries, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
  EXPECT_EQ(faixa_volumes(u"1/32767"_s).entries.size(), 32767);
}

TEST(ShippingVolumeField, ReadsAsTwoNumbers) {
  const struct {
    const char* text;
    int n, total;  // -1: does not read
  } cases[] = {
      {"3/12", 3, 12}, {"03/012", 3, 12}, {" 1 / 3 ", 1, 3}, {"0/0", -1, -1},
      {"0/3", -1, -1}, {"00/03", -1, -1}, {"3/0", -1, -1},
      {"", -1, -1},    {"3", -1, -1},     {"3-12", -1, -1},  {"/3", -1, -1},
      {"3/", -1, -1},  {"a/3", -1, -1},   {"1/2/3", -1, -1}, {"-1/3", -1, -1},
      {"1,5/3", -1, -1}, {"1/40000", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = orders::le_volume(QString::fromUtf8(c.text));
    // A total of -1 in the table marks a text that le_volume refuses. Its cases refuse the same
    // texts as faixa_volumes, and empty text as well.
    ASSERT_EQ(v.has_value(), c.n >= 0);
    if (!v) continue;
    EXPECT_EQ(v->n, c.n);
    EXPECT_EQ(v->total, c.total);
  }
}
