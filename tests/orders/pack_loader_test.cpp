/*
 * Tests the pack loader and its helpers. carrega_Pack_Acessorio reads the first pack of a material
 * from a "material | description" key, sums that material's quantities and numbers every record as
 * a pack. ret_codPackAcessorio then looks up one pack's UC and quantity by its number for that
 * material. regra_faixa_pack keeps the start and end pack pickers in order when either one moves.
 */
#include "orders/pack_loader.h"

#include <gtest/gtest.h>

#include "orders_test_util.h"

using namespace orders;

namespace {

// Material A in packs 1 to 3, B in packs 4 and 5.
const QStringList kPacks = {
    u"1; CADARÇO PRETO ;MAT-A ;UC0001; 10"_s, u"2;CADARÇO PRETO;MAT-A;UC0002;10"_s, u"3;CADARÇO PRETO;MAT-A;UC0003;5"_s,
    u"4;PALMILHA;MAT-B;UC0004;8"_s,           u"5;PALMILHA;MAT-B;UC0005;8"_s,
};

}  // namespace

// Fields are trimmed, so " CADARÇO PRETO " matches. The total counts only MAT-A, 10 + 10 + 5 = 25,
// but the pack list numbers all five records.
TEST(PackLoader, LoadsTheFirstPackOfTheMaterialAndItsTotal) {
  const ItemPack item = carrega_Pack_Acessorio(u"MAT-A  | CADARÇO PRETO"_s, kPacks);
  EXPECT_EQ(item.txtdescricaopack, u"CADARÇO PRETO"_s);
  EXPECT_EQ(item.txtcodigomaterial, u"MAT-A"_s);
  EXPECT_EQ(item.txtuc, u"UC0001"_s);
  EXPECT_EQ(item.lblqtepack, u"10"_s);
  EXPECT_EQ(item.txtqtepack, u"10"_s);
  EXPECT_EQ(item.txtqtdpack, u"25"_s);
  EXPECT_EQ(item.packs, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
  EXPECT_EQ(item.lblmax, u"5"_s);
  EXPECT_TRUE(item.erro.isEmpty());
}

TEST(PackLoader, UnknownOrBlankMaterial) {
  // Material matching keeps case, so "mat-a" sums to "0", yet the pack list still has all five
  // records.
  const ItemPack other = carrega_Pack_Acessorio(u"mat-a | x"_s, kPacks);
  EXPECT_TRUE(other.txtuc.isEmpty());
  EXPECT_EQ(other.txtqtdpack, u"0"_s);
  EXPECT_EQ(other.packs.size(), 5);

  // A blank key loads nothing, not even the pack list or its maximum.
  const ItemPack blank = carrega_Pack_Acessorio(u" "_s, kPacks);
  EXPECT_TRUE(blank.txtqtdpack.isEmpty());
  EXPECT_TRUE(blank.packs.isEmpty());
  EXPECT_FALSE(blank.lblmax.has_value());
}

// "2,5" rounds to 2 and "3,5" to 4, half to even. "abc" and 40000, beyond 32767, count 0, and the
// short record counts nothing but keeps its pack number.
TEST(PackLoader, QuantitiesCountAsWhole16BitNumbers) {
  const QStringList linhas = {u"1;D;M;U1;2,5"_s,   u"2;D;M;U2;3,5"_s, u"3;D;M;U3;abc"_s,
                              u"4;D;M;U4;40000"_s, u"5;D;M"_s,        u"6;D;M;U6;1"_s};
  const ItemPack item = carrega_Pack_Acessorio(u"M | D"_s, linhas);
  EXPECT_EQ(item.txtqtdpack, u"7"_s);  // 2 + 4 + 1
  EXPECT_EQ(item.lblqtepack, u"2,5"_s);
  EXPECT_EQ(item.packs.size(), 6);
}

// Pack numbers stop at 32767, so 32768 records give the range error and no list.
TEST(PackLoader, TooManyRecordsForPackNumbers) {
  QStringList linhas;
  for (int i = 0; i < 32768; ++i) linhas.append(u"1;D;M;U;1"_s);
  const ItemPack item = carrega_Pack_Acessorio(u"M | D"_s, linhas);
  EXPECT_TRUE(item.packs.isEmpty());
  EXPECT_FALSE(item.lblmax.has_value());
  EXPECT_EQ(item.erro, u"Faixa de volumes inválida: 1/32768"_s);
}

// The number must match as text, with no padding, sign or blanks. Only MAT-A packs count, so pack
// 4 (MAT-B) misses. Description and material are trimmed but case-sensitive.
TEST(PackLookup, FindsOnlyPacksOfTheLoadedMaterial) {
  const struct {
    const char* sequencia;
    const char* desc;
    const char* uc;
    const char* qty;
  } cases[] = {
      {"1", "CADARÇO PRETO", "UC0001", "10"}, {"2", " CADARÇO PRETO ", "UC0002", "10"},
      {"3", "CADARÇO PRETO", "UC0003", "5"},  {"4", "CADARÇO PRETO", "", ""},
      {"04", "CADARÇO PRETO", "", ""},        {" 2", "CADARÇO PRETO", "", ""},
      {"+2", "CADARÇO PRETO", "", ""},        {"0", "CADARÇO PRETO", "", ""},
      {"6", "CADARÇO PRETO", "", ""},         {"", "CADARÇO PRETO", "", ""},
      {"2", "Cadarço Preto", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequencia);
    const CodigosPack codes =
        ret_codPackAcessorio(kPacks, QString::fromUtf8(c.sequencia), u" MAT-A"_s, QString::fromUtf8(c.desc));
    EXPECT_EQ(codes.txtuc, QString::fromUtf8(c.uc));
    EXPECT_EQ(codes.lblqtepack, QString::fromUtf8(c.qty));
  }
}

// The 3-field record is skipped, and the search still reaches pack 2 after it.
TEST(PackLookup, ShortRecordDoesNotEndTheLookup) {
  const QStringList linhas = {u"1;D;M"_s, u"2;D;M;U2;7"_s};
  EXPECT_TRUE(ret_codPackAcessorio(linhas, u"1"_s, u"M"_s, u"D"_s).txtuc.isEmpty());
  EXPECT_EQ(ret_codPackAcessorio(linhas, u"2"_s, u"M"_s, u"D"_s).txtuc, u"U2"_s);
}

TEST(PackRange, TheOtherPickerFollowsTheOneLeft) {
  // The pickers list 1 to N, so a pack's position is its number minus one.
  const struct {
    // Which picker the user moved; the other is the one adjusted.
    LadoFaixa lado;
    const char* inicio;
    int inicio_pos;
    const char* fim;
    int fim_pos;
    int inicio_after, fim_after;
  } cases[] = {
      {LadoFaixa::Inicio, "5", 4, "3", 2, 4, 4},  // the end moves up to the start
      {LadoFaixa::Fim, "5", 4, "3", 2, 2, 2},     // the start moves down to the end
      {LadoFaixa::Inicio, "2", 1, "7", 6, 1, 6},
      {LadoFaixa::Fim, "2", 1, "7", 6, 1, 6},
      {LadoFaixa::Fim, "4", 3, "4", 3, 3, 3},
      {LadoFaixa::Inicio, "", -1, "3", 2, -1, 2},  // no order loaded: nothing to compare
      {LadoFaixa::Fim, "5", 4, "x", -1, 4, -1},
  };
  // A position of -1 stands for a picker with no number in it; both then stay as given.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inicio << "/" << c.fim);
    const PosicoesFaixa pos =
        regra_faixa_pack(c.lado, QString::fromUtf8(c.inicio), c.inicio_pos, QString::fromUtf8(c.fim), c.fim_pos);
    EXPECT_EQ(pos.inicio, c.inicio_after);
    EXPECT_EQ(pos.fim, c.fim_after);
  }
}
