/*
 * Tests carrega_gradeFc, which builds the box-front item named by a key such as "ABC1234 | BOTA |
 * PRETO" from an order's records, and pega_imagem, which picks the item's photo. Records start as
 * empty ones from record() and have only the fields a test depends on written in. The cases cover
 * the per-field-count layouts, the week text, the size grid filled in file order with its overflow
 * count, which keys match a record, and which file names may become a photo path.
 */
#include "orders/box_front_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "orders_test_util.h"

using namespace orders;
using orders_test::record;

namespace {

// Key in code | description | colour form: the code part is the start of field 6, so "ABC1234034"
// in item_record gives "ABC1234".
const QString kKey = u"ABC1234 | BOTA | PRETO"_s;

// A record of the item above with n fields; later fields as given.
QString item_record(int n, const QString& size, const QString& pairs,
                    std::initializer_list<std::pair<int, QString>> rest = {}) {
  // n must be at least 7, or f[6] below is out of range; field 0 holds the pairs, 2 the size, 5
  // the bar code and 6 the code with its size suffix.
  QStringList f = split_fields(record(n, rest));
  f[0] = pairs;
  f[1] = u"PRETO"_s;
  f[2] = size;
  f[4] = u"BOTA"_s;
  f[5] = u"789000000001"_s;
  f[6] = u"ABC1234034"_s;
  return f.join(u';');
}

}  // namespace

// Counts 10 to 12 have no price, and their week is field 7 joined to field 9 or 10. From 13 on,
// the price takes field 7 and the week moves to fields 8 and 10; 14 and 15 add field 13, then
// field 14.
TEST(BoxFrontLoader, EachFieldCountHasItsLayout) {
  // Fields 7 to 14 hold their own number, so each expectation names its source field.
  const std::initializer_list<std::pair<int, QString>> tail = {{7, u"f7"_s},   {8, u"f8"_s},   {9, u"f9"_s},
                                                               {10, u"f10"_s}, {11, u"f11"_s}, {12, u"f12"_s},
                                                               {13, u"f13"_s}, {14, u"f14"_s}};
  const struct {
    int fields;
    const char *preco, *semana, *bandeira, *promocao, *subsegmento, *complemento;
  } cases[] = {
      {10, "", "f7/f9", "f8", "f9", "", ""},        {11, "", "f7/f10", "f8", "f9", "", ""},
      {12, "", "f7/f10", "f8", "f9", "", ""},       {13, "f7", "f8/f10", "f9", "f11", "", ""},
      {14, "f7", "f8/f10", "f9", "f11", "f13", ""}, {15, "f7", "f8/f10", "f9", "f11", "f13", "f14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    QStringList f = split_fields(record(c.fields, {}));
    const QStringList full = split_fields(record(15, tail));
    // Only fields the layout has are copied from the 15-field tail, so a short record never
    // carries a value beyond its own count.
    for (int i = 7; i < c.fields; ++i) f[i] = full[i];
    // Pairs 2 at size 34, so the grid's first column must read 34 and 2 whatever the field count.
    f[0] = u"2"_s, f[1] = u"PRETO"_s, f[2] = u"34"_s, f[4] = u"BOTA"_s, f[6] = u"ABC1234034"_s;
    const ItemFrente item = carrega_gradeFc(kKey, {f.join(u';')});
    ASSERT_TRUE(item.found);
    EXPECT_EQ(item.txtcodigo, u"ABC1234"_s);
    EXPECT_EQ(item.txtcor, u"PRETO"_s);
    EXPECT_EQ(item.txtdescricao, u"BOTA"_s);
    EXPECT_EQ(item.txtpreco, QString::fromUtf8(c.preco));
    EXPECT_EQ(item.txtsemana, QString::fromUtf8(c.semana));
    EXPECT_EQ(item.txtbandeira, QString::fromUtf8(c.bandeira));
    EXPECT_EQ(item.txtpromocao, QString::fromUtf8(c.promocao));
    EXPECT_EQ(item.txtsubsegmento, QString::fromUtf8(c.subsegmento));
    EXPECT_EQ(item.txtcomplemento, QString::fromUtf8(c.complemento));
    EXPECT_EQ(item.grade.tamanho[0], u"34"_s);
    EXPECT_EQ(item.grade.pares[0], u"2"_s);
  }
}

TEST(BoxFrontLoader, WeekSuffixIsTrimmedAndLeftOutWhenBlank) {
  // The suffix " 14 " is trimmed before the "/" join, so week fields 12 and " 14 " give "12/14".
  const ItemFrente with = carrega_gradeFc(kKey, {item_record(13, u"34"_s, u"1"_s, {{8, u"12"_s}, {10, u" 14 "_s}})});
  EXPECT_EQ(with.txtsemana, u"12/14"_s);
  // A blank suffix leaves the week field alone, untrimmed: " 12" stays " 12" with no "/".
  const ItemFrente without = carrega_gradeFc(kKey, {item_record(13, u"34"_s, u"1"_s, {{8, u" 12"_s}, {10, u"  "_s}})});
  EXPECT_EQ(without.txtsemana, u" 12"_s);
  // Values are kept as written.
  const ItemFrente price = carrega_gradeFc(kKey, {item_record(13, u"34"_s, u"1"_s, {{7, u" 59,90"_s}})});
  EXPECT_EQ(price.txtpreco, u" 59,90"_s);
}

// The 9-field record and the AZUL one are passed over. The texts come from the 15-field record,
// and the later "OUTRO" does not replace them. Every matching record adds a column, even a
// repeated size.
TEST(BoxFrontLoader, GridTakesEveryRecordOfTheItemInFileOrder) {
  const QStringList linhas = {
      item_record(9, u"33"_s, u"9"_s),  // a count no layout has: skipped, not the first record
      item_record(15, u"34"_s, u"1"_s, {{13, u"RECEM NASCIDO"_s}, {14, u"BICO"_s}}),
      u"5;AZUL;34;x;BOTA;7;ABC1234034;1;2;3;4;5;6"_s,  // another colour
      item_record(14, u"35"_s, u"2"_s, {{13, u"OUTRO"_s}}),
      item_record(13, u"35"_s, u"3"_s),
  };
  const ItemFrente item = carrega_gradeFc(kKey, linhas);
  EXPECT_EQ(item.txtsubsegmento, u"RECEM NASCIDO"_s);
  EXPECT_EQ(item.txtcomplemento, u"BICO"_s);
  EXPECT_EQ((QStringList{item.grade.tamanho[0], item.grade.tamanho[1], item.grade.tamanho[2], item.grade.tamanho[3]}),
            (QStringList{u"34"_s, u"35"_s, u"35"_s, QString()}));
  EXPECT_EQ((QStringList{item.grade.pares[0], item.grade.pares[1], item.grade.pares[2]}),
            (QStringList{u"1"_s, u"2"_s, u"3"_s}));
  EXPECT_EQ(item.overflow, 0);
}

TEST(BoxFrontLoader, FifteenthSizeOverflowsTheGrid) {
  QStringList linhas;
  // Sizes 20 to 35, sixteen records: the grid keeps 14 columns (20 to 33) and the other 2 count as
  // overflow.
  for (int s = 0; s < 16; ++s) linhas.append(item_record(10, QString::number(20 + s), u"1"_s));
  const ItemFrente item = carrega_gradeFc(kKey, linhas);
  EXPECT_EQ(item.overflow, 2);
  EXPECT_EQ(item.grade.tamanho[0], u"20"_s);
  EXPECT_EQ(item.grade.tamanho[13], u"33"_s);
  EXPECT_EQ(msg_erro_preencher(u"1400050831"_s),
            u"Erro ao Preencher Dados.. Contate a Torvane e comunique o Erro no Pedido 1400050831"_s);
}

TEST(BoxFrontLoader, BlankSizeLeavesItsColumnForTheNextRecord) {
  // A size of " " counts as blank, so that record takes no column and 36/5 lands in column 0.
  const ItemFrente item = carrega_gradeFc(kKey, {item_record(10, u" "_s, u"4"_s), item_record(10, u"36"_s, u"5"_s)});
  EXPECT_EQ(item.grade.tamanho[0], u"36"_s);
  EXPECT_EQ(item.grade.pares[0], u"5"_s);
  EXPECT_TRUE(item.grade.tamanho[1].isEmpty());
}

// Key parts are trimmed before matching, but case is kept: "Preto" misses. A key needs exactly
// three parts. When nothing matches, column 0 stays empty.
TEST(BoxFrontLoader, WhichRecordsBelongToTheItem) {
  const QString rec = item_record(10, u"34"_s, u"1"_s);
  const struct {
    const char* key;
    bool found;
  } cases[] = {
      {"ABC1234 | BOTA | PRETO", true},
      {"  ABC1234|BOTA   |PRETO ", true},
      {"ABC1234 | BOTA | Preto", false},
      {"ABC123 | BOTA | PRETO", false},
      {"ABC1234 | BOTA", false},
      {"ABC1234 | BOTA | X | PRETO", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const ItemFrente item = carrega_gradeFc(QString::fromUtf8(c.key), {rec});
    EXPECT_EQ(item.found, c.found);
    EXPECT_EQ(item.grade.tamanho[0].isEmpty(), !c.found);
  }
}

// The photo is code + ".jpg" (extension in any case) directly inside "imagens". A code that could
// name a subfolder or a parent gives an empty path.
TEST(BoxFrontLoader, PhotoComesFromTheImagesFolderOnly) {
  QTemporaryDir prog;
  ASSERT_TRUE(prog.isValid());
  QDir(prog.path()).mkpath(u"imagens/sub"_s);
  for (const QString& name : {u"imagens/ABC1234.jpg"_s, u"imagens/DEF5678.JPG"_s, u"imagens/sub/X.jpg"_s,
                              u"imagens/A..B.jpg"_s, u"OUT.jpg"_s}) {
    QFile f(prog.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const struct {
    const char* code;
    const char* photo;
  } cases[] = {
      {"ABC1234", "imagens/ABC1234.jpg"},
      {" ABC1234 ", "imagens/ABC1234.jpg"},
      {"DEF5678", "imagens/DEF5678.JPG"},
      {"GHI0000", ""},
      {"sub/X", ""},
      {"sub\\X", ""},
      {"../OUT", ""},
      {"..", ""},
      {"A..B", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const QString expected = *c.photo ? prog.filePath(QString::fromUtf8(c.photo)) : QString();
    // Both sides go through cleanPath, so separators and doubled slashes in the returned path do
    // not matter.
    EXPECT_EQ(QDir::cleanPath(pega_imagem(prog.path(), QString::fromUtf8(c.code))), QDir::cleanPath(expected));
  }
}
