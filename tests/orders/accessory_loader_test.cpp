/*
 * Checks carrega_grade_Acessorio, which searches accessory order lines for the record matching a
 * "code | description | color" key and fills an ItemAcessorio from it. The record's field count
 * picks the layout: 12, 13 and 8 fields fill the item fields, 11 fields also fill a size grid, and
 * any other count is skipped. Records are built by acessorio on top of record(), so the value
 * expected from each field can be read off its index.
 */
#include "orders/accessory_loader.h"

#include <gtest/gtest.h>

#include "orders_test_util.h"

using namespace orders;
using orders_test::record;

namespace {

const QString kKey = u"BOL1234 | BOLSA | PRETO"_s;

// An accessory record of the item above; fields 4 to 12 hold their own number.
QString acessorio(int n, const QString& codigo = u"BOL1234001"_s, const QString& size = u"U"_s,
                  const QString& qty = u"10"_s) {
  // record(n, {}) split gives n fields; fields from 4 on get "f" plus their index, then fields 0
  // to 3 and 7 are overwritten, so field 7 holds the code rather than f7.
  QStringList f = split_fields(record(n, {}));
  for (int i = 4; i < n; ++i) f[i] = u"f"_s + QString::number(i);
  f[0] = qty, f[1] = u"PRETO"_s, f[2] = size, f[3] = u"BOLSA"_s, f[7] = codigo;
  return f.join(u';');
}

}  // namespace

TEST(AccessoryLoader, EachFieldCountHasItsLayout) {
  const struct {
    int fields;
    const char* codigo;
    const char *preco, *semana, *promocao;  // promocao nullptr: not written
    bool libera, grade;
  } cases[] = {
      {12, "BOL1234001", "f8", "f4/f9", "f10", true, false},
      {13, "BOL1234001", "f8", "f4/f9", "f10", true, false},
      {11, "BOL1234", "f8", "f4/f9", "f10", false, true},
      {8, "BOL1234001", "", "f4", nullptr, true, false},
  };
  // For 12 and 13 fields the code shows as BOL1234 from BOL1234001, price is field 8, week is
  // fields 4 and 9 joined by a slash, and promotion is field 10. 11 fields fill the grid and leave
  // libera_pares false. 8 fields give no price, field 4 alone as the week, and no promotion.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const ItemAcessorio item = carrega_grade_Acessorio(kKey, {acessorio(c.fields, QString::fromUtf8(c.codigo))});
    ASSERT_TRUE(item.found);
    EXPECT_EQ(item.txtcodigo, u"BOL1234"_s);
    EXPECT_EQ(item.txtcor, u"PRETO"_s);
    EXPECT_EQ(item.txtdescricao, u"BOLSA"_s);
    EXPECT_EQ(item.txtpreco, QString::fromUtf8(c.preco));
    EXPECT_EQ(item.txtsemana, QString::fromUtf8(c.semana));
    // In every layout the flag and barcode label come from fields 5 and 6, and TXTPARES from the
    // quantity in field 0.
    EXPECT_EQ(item.txtbandeira, u"f5"_s);
    EXPECT_EQ(item.lblbarra, u"f6"_s);
    EXPECT_EQ(item.TXTPARES, u"10"_s);
    EXPECT_EQ(item.txtpromocao, c.promocao ? std::optional(QString::fromUtf8(c.promocao)) : std::nullopt);
    EXPECT_EQ(item.libera_pares, c.libera);
    EXPECT_EQ(item.grade.tamanho[0], c.grade ? u"U"_s : QString());
  }
}

TEST(AccessoryLoader, OtherFieldCountsAreSkipped) {
  // 9, 10 and 14 fields have no layout: nothing is found and the quantity stays empty.
  for (int n : {9, 10, 14}) {
    SCOPED_TRACE(n);
    const ItemAcessorio item = carrega_grade_Acessorio(kKey, {acessorio(n)});
    EXPECT_FALSE(item.found);
    EXPECT_TRUE(item.TXTPARES.isEmpty());
  }
}

TEST(AccessoryLoader, WeekWithAndWithoutSuffix) {
  QStringList f = split_fields(acessorio(12));
  // When field 9 has text both parts are trimmed, giving 23/24; with field 9 blank, field 4 is
  // taken as it stands.
  f[4] = u" 23 "_s;
  f[9] = u" 24 "_s;
  EXPECT_EQ(carrega_grade_Acessorio(kKey, {f.join(u';')}).txtsemana, u"23/24"_s);
  f[9] = u"  "_s;
  EXPECT_EQ(carrega_grade_Acessorio(kKey, {f.join(u';')}).txtsemana, u" 23 "_s);
}

TEST(AccessoryLoader, FirstRecordFillsTheFieldsAndElevenFieldRecordsFillTheGrid) {
  const QString key = u"MEI9999 | BOLSA | PRETO"_s;
  // The first record (11 fields, size P, quantity 3) fills the item. The XYZ record does not
  // match, and the padded 11-field record still adds M with 4 to the grid once trimmed.
  const QStringList linhas = {
      acessorio(11, u"MEI9999"_s, u"P"_s, u"3"_s), acessorio(12, u"XYZ0000001"_s),
      acessorio(11, u" MEI9999 "_s, u"M"_s, u"4"_s),
      acessorio(12, u"MEI9999"_s, u"G"_s, u"9"_s),  // counts only as a later record: changes nothing
  };
  const ItemAcessorio item = carrega_grade_Acessorio(key, linhas);
  EXPECT_EQ(item.TXTPARES, u"3"_s);
  EXPECT_FALSE(item.libera_pares);
  EXPECT_EQ((QStringList{item.grade.tamanho[0], item.grade.tamanho[1], item.grade.tamanho[2]}),
            (QStringList{u"P"_s, u"M"_s, QString()}));
  EXPECT_EQ((QStringList{item.grade.pares[0], item.grade.pares[1]}), (QStringList{u"3"_s, u"4"_s}));
}

TEST(AccessoryLoader, ElevenFieldGridOverflows) {
  QStringList linhas;
  for (int s = 0; s < 15; ++s) linhas.append(acessorio(11, u"MEI9999"_s, QString::number(30 + s)));
  const ItemAcessorio item = carrega_grade_Acessorio(u"MEI9999 | BOLSA | PRETO"_s, linhas);
  // The grid holds fourteen sizes: of sizes 30 to 44 the fifteenth counts as one overflow, and
  // slot 13 ends at 43.
  EXPECT_EQ(item.overflow, 1);
  EXPECT_EQ(item.grade.tamanho[13], u"43"_s);
}

TEST(AccessoryLoader, CodeComparison) {
  const struct {
    int fields;
    const char* field7;
    const char* key;
    bool found;
  } cases[] = {
      {12, "BOL1234001", "BOL1234 | BOLSA | PRETO", true},
      {12, "  BOL1234001", "  BOL123 | BOLSA | PRETO", false},  // the key holds the blank, the loader trims first
      {11, "BOL1234", "BOL1234 | BOLSA | PRETO", true},
      {11, "BOL1234001", "BOL1234 | BOLSA | PRETO", false},  // the whole field is compared
      {12, "BOL1234001", "BOL1234 | Bolsa | PRETO", false},
      {12, "BOL1234001", "BOL1234 | BOLSA", false},
  };
  // The description is compared with its case, and a key without its color part matches nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fields << " " << c.field7 << " / " << c.key);
    EXPECT_EQ(
        carrega_grade_Acessorio(QString::fromUtf8(c.key), {acessorio(c.fields, QString::fromUtf8(c.field7))}).found,
        c.found);
  }
}
