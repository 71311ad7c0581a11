/*
 * Tests turning order text into an OrderFile and the key each kind builds for its items.
 * parse_order_text splits lines on any line end and takes the first line as the banner. It keeps
 * the data lines that start with a number and have enough fields for a key. It also lists the
 * distinct item keys in first-seen order and, for shipping files, one volume entry per line.
 * read_order_file adds the Missing, Blank and Loaded results, and parse_order_bytes the printable
 * flag. Fixture files then feed the per-kind loaders, so keys made here are checked to find their
 * records again.
 */
#include <gtest/gtest.h>

#include <random>

#include "orders/accessory_loader.h"
#include "orders/box_front_loader.h"
#include "orders/order_file.h"
#include "orders/order_record.h"
#include "orders/pack_loader.h"
#include "orders/shipping_loader.h"
#include "orders_test_util.h"

using namespace orders;
using orders_test::fixture;
using orders_test::record;

namespace {

// Joins with "\r\n" as the order files do, so each case lists its lines one per entry.
OrderFile parse(TipoArquivo kind, const QStringList& lines) { return parse_order_text(lines.join(u"\r\n"), kind); }

// Keys are matched against the key each record builds, not split on " | " first, so a "|" inside a
// field still finds its record.
TEST(ItemKeys, AVerticalBarInTheDataCannotShiftTheParts) {
  // Description, colour or code holding "|": the key is found by the record
  // that built it, and its own fields load.
  const QString frente = u"1;PRETO|FOSCO;34;x;BOTA|ALTA;7;AB|1234034;1;2;3"_s;
  // Code "AB|1234" is "AB|1234034" without its three-digit size suffix, as for ABC1234034.
  const ItemFrente f = carrega_gradeFc(u"AB|1234 | BOTA|ALTA | PRETO|FOSCO"_s, {frente});
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.txtcodigo, u"AB|1234"_s);
  EXPECT_EQ(f.txtdescricao, u"BOTA|ALTA"_s);
  EXPECT_EQ(f.txtcor, u"PRETO|FOSCO"_s);
  EXPECT_EQ(f.grade.tamanho[0], u"34"_s);

  // Accessory records put the code in field 7, the description in 3 and the colour in 1; the
  // description here holds " | " itself.
  const QString acessorio = u"10;AZUL|MAR;U;MEIA | SOQUETE;23;A;7891111111111;MEI9900;9,90;;;x"_s;
  const ItemAcessorio a =
      carrega_grade_Acessorio(u"MEI9900 | MEIA | SOQUETE | AZUL|MAR"_s, {acessorio});
  EXPECT_TRUE(a.found);
  EXPECT_EQ(a.txtdescricao, u"MEIA | SOQUETE"_s);
  EXPECT_EQ(a.lblbarra, u"7891111111111"_s);

  // The pack key is material | description, fields 2 and 1: "MAT|A" picks the first record, not
  // material "MAT".
  const QStringList packs = {u"1;CADARÇO;MAT|A;UC1;10"_s, u"2;CADARÇO;MAT;UC2;5"_s};
  const ItemPack p = carrega_Pack_Acessorio(u"MAT|A | CADARÇO"_s, packs);
  EXPECT_EQ(p.txtcodigomaterial, u"MAT|A"_s);
  EXPECT_EQ(p.txtuc, u"UC1"_s);
  EXPECT_EQ(p.txtqtdpack, u"10"_s);

  // A key no record builds still splits at "|" and names nothing.
  EXPECT_FALSE(carrega_gradeFc(u"AB | 1234 | BOTA|ALTA | PRETO|FOSCO"_s, {frente}).found);
}

}  // namespace

// Five passes shrink any run of up to 158 blanks to one; a run of 159 keeps two.
TEST(OrderReader, BlankRunsCollapseInFivePasses) {
  const struct {
    int blanks;
    int left;
  } cases[] = {{1, 1}, {3, 1}, {6, 1}, {158, 1}, {159, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blanks);
    EXPECT_EQ(collapse_blanks(u"a"_s + QString(c.blanks, u' ') + u"b"_s), u"a"_s + QString(c.left, u' ') + u"b"_s);
  }
  // Leading and trailing runs shrink too, and a single blank is kept, not removed.
  EXPECT_EQ(collapse_blanks(u"  x  ;  y   z "_s), u" x ; y z "_s);
}

TEST(OrderReader, TrailingSeparatorAddsAnEmptyField) {
  // A line of n separators always gives n + 1 fields: ";" gives two empty ones.
  EXPECT_EQ(split_fields(u"1;a;"_s), (QStringList{u"1"_s, u"a"_s, QString()}));
  EXPECT_EQ(split_fields(u";"_s).size(), 2);
}

// The first field, with spaces around it dropped, must be all digits; a tab or an inner space
// fails. The line also needs the field count its kind's key uses, five for packs.
TEST(OrderReader, DataLinesStartWithANumber) {
  const struct {
    const char* line;
    bool data;
  } cases[] = {
      {"1;D;M;U;1", true},    {" 1;D;M;U;1", true},   {"  12   ;D;M;U;1", true},
      {";D;M;U;1", false},    {"A1;D;M;U;1", false},  {"TOTAL;D;M;U;1", false},
      {"\t1;D;M;U;1", false}, {"1 2;D;M;U;1", false}, {"1;D;M;U", false},  // one field short of the pack key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // "HEADER" is needed because the first line is never data.
    const OrderFile order = parse(TipoArquivo::PA, {u"HEADER"_s, QString::fromUtf8(c.line)});
    EXPECT_EQ(order.linhas_pedido.size(), c.data ? 1 : 0);
  }
}

// Only the upper-case word in the first line chooses the first banner, anywhere in that line; any
// other first line, even a data line, gets the default banner.
TEST(OrderReader, FirstLineIsAlwaysTheBanner) {
  const struct {
    const char* header;
    const char* banner;
  } cases[] = {
      {"PEDIDO TREVIAX", "TREVIA X"}, {"xx TREVIA yy", "TREVIA X"}, {"Trevia", "SIRAVEL"},
      {"trevia x", "SIRAVEL"},        {"1;D;M;U;1", "SIRAVEL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const OrderFile order = parse(TipoArquivo::PA, {QString::fromUtf8(c.header)});
    EXPECT_EQ(order.banner, QString::fromUtf8(c.banner));
    EXPECT_TRUE(order.linhas_pedido.isEmpty());
  }
}

TEST(OrderReader, DepartmentColumnIsReadFromLineTwoOfShippingFiles) {
  const QString titles = u"Qtde;Cor;departamento"_s;
  // The department flag is set only for shipping files whose second line, and no other, holds the
  // column title.
  EXPECT_TRUE(parse(TipoArquivo::B, {u"H"_s, titles}).tem_departamento);
  EXPECT_FALSE(parse(TipoArquivo::A, {u"H"_s, titles}).tem_departamento);
  EXPECT_FALSE(parse(TipoArquivo::B, {u"H"_s, u"x"_s, titles}).tem_departamento);
  EXPECT_FALSE(parse(TipoArquivo::B, {u"DEPARTAMENTO"_s}).tem_departamento);
}

TEST(OrderReader, EveryLineEndIsALineEnd) {
  // "\r\n", a lone "\r" and a lone "\n" each end one line, so two data lines are found in each
  // case.
  for (const char* sep : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(sep);
    const QString text = u"H"_s + QString::fromLatin1(sep) + u"1;D;M;U;1"_s + QString::fromLatin1(sep) + u"2;D;M;U;1"_s;
    EXPECT_EQ(parse_order_text(text, TipoArquivo::PA).linhas_pedido.size(), 2);
  }
}

TEST(OrderReader, ItemKeysPerKind) {
  const QStringList frente =
      split_fields(record(10, {{0, u"1"_s}, {1, u" PRETO"_s}, {4, u"BOTA "_s}, {6, u"ABC1234099"_s}}));
  // Key parts are not trimmed: " PRETO" and "BOTA " keep their blanks beside " | ". Fewer than 7
  // fields gives no key.
  EXPECT_EQ(chave_item(frente, TipoArquivo::A, false), u"ABC1234 | BOTA  |  PRETO"_s);
  EXPECT_EQ(chave_item(frente.mid(0, 6), TipoArquivo::A, false), std::nullopt);

  const QStringList acessorio = split_fields(record(8, {{1, u"AZUL"_s}, {3, u"MEIA"_s}, {7, u"MEI99"_s}}));
  EXPECT_EQ(chave_item(acessorio, TipoArquivo::C, false), u"MEI99 | MEIA | AZUL"_s);
  EXPECT_EQ(chave_item(acessorio.mid(0, 7), TipoArquivo::C, false), std::nullopt);

  const QStringList pack = split_fields(u"1;CADARÇO;MAT-A;UC1;10"_s);
  EXPECT_EQ(chave_item(pack, TipoArquivo::PA, false), u"MAT-A | CADARÇO"_s);
  EXPECT_EQ(chave_item(pack.mid(0, 4), TipoArquivo::PA, false), std::nullopt);

  // A 13-field shipping line outside a department file is named by its prepack code.
  const auto corrugado = [](int n) {
    // Fields 2, 4, 5 and 6 are the material, colour, description and prepack code a shipping key
    // may use.
    return split_fields(record(n, {{2, u"M"_s}, {4, u"COR"_s}, {5, u"DESC"_s}, {6, u"PP"_s}}));
  };
  // A 13-field line uses the prepack code; in a department file, or with 17 fields, it uses the
  // material. Fewer than 13 fields gives no key.
  EXPECT_EQ(chave_item(corrugado(13), TipoArquivo::B, false), u"PP | DESC | COR"_s);
  EXPECT_EQ(chave_item(corrugado(13), TipoArquivo::B, true), u"M | DESC | COR"_s);
  EXPECT_EQ(chave_item(corrugado(17), TipoArquivo::B, false), u"M | DESC | COR"_s);
  EXPECT_EQ(chave_item(corrugado(12), TipoArquivo::B, false), std::nullopt);
}

// The entry is material|field 6|volume. The volume field is 12 or 13 depending on the count and
// the department flag, e.g. 17 fields give v13, but v12 in a department file.
TEST(OrderReader, VolumeEntryTakesTheVolumeFieldOfTheLayout) {
  const struct {
    int fields;
    bool departamento;
    const char* volume;
  } cases[] = {
      {13, false, "v12"}, {13, true, "v12"},  {14, false, "v13"}, {14, true, "v13"}, {15, false, "v12"},
      {15, true, "v12"},  {16, false, "v12"}, {17, false, "v13"}, {17, true, "v12"}, {162, false, "v13"},
      {162, true, "v13"}, {18, false, "v13"}, {18, true, "v12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fields << (c.departamento ? " department" : ""));
    QStringList f = split_fields(record(c.fields, {{2, u"M"_s}, {6, u"CX"_s}, {12, u"v12"_s}}));
    // Only records longer than 13 fields have a field 13 to mark.
    if (c.fields > 13) f[13] = u"v13"_s;
    EXPECT_EQ(volume_pack(f, c.departamento), u"M|CX|"_s + QString::fromUtf8(c.volume));
  }
}

TEST(OrderReader, BoxFrontFileWithTitlesBlanksAndRepeats) {
  const OrderRead read = read_order_file(fixture(u"frente.txt"_s), TipoArquivo::A);
  ASSERT_EQ(read.result, OrderRead::Result::Loaded);
  const OrderFile& o = read.order;
  EXPECT_EQ(o.banner, u"TREVIA X"_s);
  EXPECT_EQ(o.itens, (QStringList{u"ABC1234 | SANDÁLIA COURO | MARROM CAFÉ"_s, u"DEF5678 | BOTA | PRETO"_s,
                                  u"GHI1111 | TÊNIS | PRETO"_s, u"JKL2222 | CHINELO | AZUL"_s,
                                  u"MNO3333 | SAPATILHA | ROSA"_s, u"PQR4444 | MOCASSIM | BRANCO"_s}));
  // Eight data lines but six keys: repeats of an item add lines, not keys.
  ASSERT_EQ(o.linhas_pedido.size(), 8);  // the 3-field data line is too short to name an item
  EXPECT_EQ(o.linhas_pedido[0],
            u"3;MARROM CAFÉ;34;R1;SANDÁLIA COURO;789123456789;ABC1234034;59,90;12;A; 14 ;LEVE 3;Z"_s);
  EXPECT_TRUE(o.linhas_pedido[7].startsWith(u"3;MARROM CAFÉ;36;"_s));
  EXPECT_TRUE(o.volumes.isEmpty());
}

TEST(OrderReader, RecordsReadWithoutCopiesAreTheSameFields) {
  // The empty line gives one empty field either way, and ";;a;" gives four.
  for (const QString& line : {u"1;PRETO;34;R1;BOTA;789;ABC1234034;59,90"_s, u";;a;"_s, u""_s,
                              u"x"_s, u";"_s}) {
    QStringList viewed;
    for (QStringView f : field_views(line)) viewed << f.toString();
    EXPECT_EQ(viewed, split_fields(line)) << line.toStdString();
  }
}

// A field of 2^20 characters passes through collapse, keying and lookup whole; the sizes still
// fill columns 0 and 1.
TEST(OrderReader, ARecordAMegabyteLongLoadsAndItsSizesAreFound) {
  const QString description = QString(1 << 20, u'D');
  const OrderFile o =
      parse(TipoArquivo::A, {u"PEDIDO 1 TREVIA"_s,
                             u"1;PRETO;34;R1;"_s + description + u";789100000034;ABC1234034;59,90;12;A; 14 ;;Z"_s,
                             u"2;PRETO;35;R1;"_s + description + u";789100000035;ABC1234035;59,90;12;A; 14 ;;Z"_s});
  ASSERT_EQ(o.itens, QStringList{u"ABC1234 | "_s + description + u" | PRETO"_s});
  const ItemFrente item = carrega_gradeFc(o.itens[0], o.linhas_pedido);
  ASSERT_TRUE(item.found);
  EXPECT_EQ(item.txtdescricao, description);
  EXPECT_EQ(item.grade.tamanho[1], u"35"_s);
  const CodigosTamanho codes =
      ret_codcomplemento(o.linhas_pedido, u"35"_s, item.txtcodigo, item.txtdescricao, item.txtcor);
  EXPECT_EQ(codes.lblmaster, u"ABC1234035"_s);
  // lblbarra is longer than the 12-digit field; in the fixture, 789123456789 becomes
  // 7891234567895, that field plus its EAN-13 check digit.
  EXPECT_EQ(codes.lblbarra.left(12), u"789100000035"_s);
}

// Items list each key once, but volumes keep one entry per line: M13 appears again as 2/3 after
// the others, in file order.
TEST(OrderReader, ShippingFileKeepsEveryVolume) {
  const OrderRead read = read_order_file(fixture(u"corrugado.txt"_s), TipoArquivo::B);
  ASSERT_EQ(read.result, OrderRead::Result::Loaded);
  const OrderFile& o = read.order;
  EXPECT_EQ(o.banner, u"SIRAVEL"_s);
  EXPECT_FALSE(o.tem_departamento);
  EXPECT_EQ(o.itens,
            (QStringList{u"PP13 | BOTA | PRETO"_s, u"M14 | TÊNIS | AZUL"_s, u"M15 | SAPATILHA | ROSA"_s,
                         u"M16 | MOCASSIM | BRANCO"_s, u"M17 | CHINELO | VERDE"_s, u"M162 | BOTINA | CINZA"_s}));
  EXPECT_EQ(o.volumes, (QStringList{u"M13|PP13|1/3"_s, u"M14|7890000000014|2/3"_s, u"M15|7890000000015|3/3"_s,
                                    u"M16|7890000000016|1/1"_s, u"M17|7890000000017|1/2"_s, u"M162|7890000000162|4/5"_s,
                                    u"M13|PP13|2/3"_s}));
  EXPECT_EQ(o.linhas_pedido.size(), 7);
}

TEST(OrderReader, DepartmentShippingFile) {
  const OrderRead read = read_order_file(fixture(u"corrugado_departamento.txt"_s), TipoArquivo::B);
  ASSERT_EQ(read.result, OrderRead::Result::Loaded);
  const OrderFile& o = read.order;
  EXPECT_TRUE(o.tem_departamento);
  EXPECT_EQ(o.banner, u"TREVIA X"_s);
  EXPECT_EQ(o.itens, (QStringList{u"D13 | BOTA | PRETO"_s, u"D17 | TÊNIS | AZUL"_s}));
  // In a department file even the 13-field line is keyed by material (D13), while its volume still
  // carries prepack PPD13.
  EXPECT_EQ(o.volumes, (QStringList{u"D13|PPD13|1/2"_s, u"D17|7890000000170|5/6"_s}));
}

TEST(OrderReader, AccessoryAndPackFiles) {
  const OrderRead acessorio = read_order_file(fixture(u"acessorio.txt"_s), TipoArquivo::C);
  ASSERT_EQ(acessorio.result, OrderRead::Result::Loaded);
  EXPECT_EQ(acessorio.order.itens, (QStringList{u"BOL1234 | BOLSA | PRETO"_s, u"CIN5678 | CINTO | MARROM"_s,
                                                u"MEI9999 | MEIA | AZUL"_s, u"PAL0000 | PALMILHA | BRANCO"_s}));
  EXPECT_EQ(acessorio.order.linhas_pedido.size(), 5);

  const OrderRead pack = read_order_file(fixture(u"pack_acessorio.txt"_s), TipoArquivo::PA);
  ASSERT_EQ(pack.result, OrderRead::Result::Loaded);
  EXPECT_EQ(pack.order.itens, (QStringList{u"MAT-A | CADARÇO PRETO"_s, u"MAT-B | PALMILHA"_s}));
  EXPECT_EQ(pack.order.linhas_pedido.size(), 5);
  EXPECT_TRUE(pack.order.volumes.isEmpty());
}

TEST(OrderReader, MissingEmptyAndHeaderOnlyFiles) {
  // A missing file and a folder are both Missing; an empty file is Blank.
  EXPECT_EQ(read_order_file(fixture(u"finder/no such file.txt"_s), TipoArquivo::A).result, OrderRead::Result::Missing);
  EXPECT_EQ(read_order_file(fixture(u"finder"_s), TipoArquivo::A).result, OrderRead::Result::Missing);
  EXPECT_EQ(read_order_file(fixture(u"finder/7000 FRENTE.txt"_s), TipoArquivo::A).result, OrderRead::Result::Blank);

  // A header alone loads: the banner is read and there are no lines or items.
  const OrderRead header = read_order_file(fixture(u"finder/8000 FRENTE.txt"_s), TipoArquivo::A);
  EXPECT_EQ(header.result, OrderRead::Result::Loaded);
  EXPECT_EQ(header.order.banner, u"TREVIA X"_s);
  EXPECT_TRUE(header.order.linhas_pedido.isEmpty());
  EXPECT_TRUE(header.order.itens.isEmpty());
}

TEST(OrderReader, FirstItemOfEachFixtureLoads) {
  const OrderFile frente = read_order_file(fixture(u"frente.txt"_s), TipoArquivo::A).order;
  const ItemFrente sandalia = carrega_gradeFc(frente.itens.first(), frente.linhas_pedido);
  EXPECT_EQ(sandalia.txtdescricao, u"SANDÁLIA COURO"_s);
  EXPECT_EQ(sandalia.txtsemana, u"12/14"_s);
  EXPECT_EQ((QStringList{sandalia.grade.tamanho[0], sandalia.grade.tamanho[1], sandalia.grade.tamanho[2]}),
            (QStringList{u"34"_s, u"35"_s, u"36"_s}));
  EXPECT_EQ(
      ret_codcomplemento(frente.linhas_pedido, u"34"_s, sandalia.txtcodigo, sandalia.txtdescricao, sandalia.txtcor)
          .lblbarra,
      u"7891234567895"_s);

  const OrderFile dept = read_order_file(fixture(u"corrugado_departamento.txt"_s), TipoArquivo::B).order;
  const ItemCorrugado tenis = carrega_corrugado(dept.itens[1], dept.linhas_pedido, dept.tem_departamento);
  EXPECT_EQ(tenis.txtdepartamento, u"FEMININO"_s);
  EXPECT_EQ(tenis.txtcampanha, u"VERÃO"_s);
  // The volume text "5/6" on the line gives entries 5 and 6.
  EXPECT_EQ(tenis.volumes->entries, (QStringList{u"5"_s, u"6"_s}));

  const OrderFile acessorio = read_order_file(fixture(u"acessorio.txt"_s), TipoArquivo::C).order;
  const ItemAcessorio meia = carrega_grade_Acessorio(acessorio.itens[2], acessorio.linhas_pedido);
  EXPECT_EQ(meia.grade.tamanho[1], u"M"_s);

  const OrderFile pack = read_order_file(fixture(u"pack_acessorio.txt"_s), TipoArquivo::PA).order;
  const ItemPack cadarco = carrega_Pack_Acessorio(pack.itens.first(), pack.linhas_pedido);
  EXPECT_EQ(cadarco.txtqtdpack, u"25"_s);
  // Pack number "2" of material MAT-A gives UC0002 from the second record.
  EXPECT_EQ(ret_codPackAcessorio(pack.linhas_pedido, u"2"_s, cadarco.txtcodigomaterial, cadarco.txtdescricaopack).txtuc,
            u"UC0002"_s);
}

// Older exports write Windows-1252, newer ones UTF-8: the same order reads
// the same either way.
TEST(OrderReader, TheSameOrderInEitherEncodingReadsTheSame) {
  // Both fixtures hold the same order; only the bytes on disk differ.
  const OrderRead cp1252 = read_order_file(fixture(u"calcado_cp1252.txt"_s), TipoArquivo::A);
  const OrderRead utf8 = read_order_file(fixture(u"calcado_utf8.txt"_s), TipoArquivo::A);
  ASSERT_EQ(cp1252.result, OrderRead::Result::Loaded);
  ASSERT_EQ(utf8.result, OrderRead::Result::Loaded);
  EXPECT_EQ(utf8.order.itens, QStringList{u"GHI4321 | CALÇADO CONFORTÁVEL | MARROM CAFÉ"_s});
  EXPECT_EQ(utf8.order.itens, cp1252.order.itens);
  EXPECT_EQ(utf8.order.linhas_pedido, cp1252.order.linhas_pedido);
  EXPECT_EQ(utf8.order.banner, cp1252.order.banner);
  const ItemFrente item = carrega_gradeFc(utf8.order.itens[0], utf8.order.linhas_pedido);
  EXPECT_EQ(item.txtdescricao, u"CALÇADO CONFORTÁVEL"_s);
  // A character outside ASCII in a field must decode to the same letter from either encoding.
  EXPECT_EQ(item.txtbandeira, u"Ñ"_s);
}

// An order gives something to print when one of its records has a layout
// its kind's loader reads; random bytes and records of no known layout do not.
TEST(OrderReader, PrintableWhenSomeRecordHasALayoutItsLoaderReads) {
  // A fixed seed makes the noise the same on every run.
  std::mt19937 random(31);
  QByteArray noise(64 * 1024, '\0');
  for (char& b : noise) b = static_cast<char>(random() & 0xFF);
  // Records of 7 or more fields get a code in field 6, and every record gets 1 pair in field 0, so
  // each count passes the data-line and key checks.
  const auto order = [](std::initializer_list<int> counts) {
    QStringList lines{u"PEDIDO 31 TREVIA X"_s};
    for (int n : counts)
      lines << (n > 6 ? record(n, {{0, u"1"_s}, {6, u"ABC1234034"_s}}) : record(n, {{0, u"1"_s}}));
    return (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
  };
  const struct {
    const char* name;
    TipoArquivo kind;
    QByteArray bytes;
    bool imprimivel;
  } cases[] = {
      {"random bytes as a box-front order", TipoArquivo::A, noise, false},
      {"random bytes as a shipping-box order", TipoArquivo::B, noise, false},
      {"random bytes as an accessory order", TipoArquivo::C, noise, false},
      {"random bytes as a pack order", TipoArquivo::PA, noise, false},
      {"a header line only", TipoArquivo::A, order({}), false},
      {"box front of 7, 8, 9 and 16 fields", TipoArquivo::A, order({7, 8, 9, 16}), false},
      {"box front of 10 fields", TipoArquivo::A, order({10}), true},
      {"box front of 15 fields after others", TipoArquivo::A, order({8, 15}), true},
      {"accessory of 9, 10 and 14 fields", TipoArquivo::C, order({9, 10, 14}), false},
      {"accessory of 8 fields", TipoArquivo::C, order({8}), true},
      {"accessory of 11 fields", TipoArquivo::C, order({11}), true},
      {"shipping box of 18 and 161 fields", TipoArquivo::B, order({18, 161}), false},
      {"shipping box of 13 fields", TipoArquivo::B, order({13}), true},
      {"shipping box of 162 fields", TipoArquivo::B, order({162}), true},
      {"pack of 4 fields", TipoArquivo::PA, order({4}), false},
      {"pack of 5 fields", TipoArquivo::PA, order({5}), true},
  };
  // Box front prints with 10 or 15 fields; accessory with 8 or 11; shipping with 13 or 162 but not
  // 18 or 161; pack with 5. Random bytes never print.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_order_bytes(c.bytes, c.kind).imprimivel, c.imprimivel);
  }
}
