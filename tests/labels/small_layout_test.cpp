/*
 * Tests the small label layouts (the hidden two-across label, the accessory label and the tag) by
 * running them on the SmallLabelTest fixture's recording printer. Each recorded text, picture and
 * barcode op is checked for its place, font, size and horizontal scale, as millimetre offsets from
 * the label origin. Parameterised tables drive the two description splitters at 7 pt recorder
 * widths. Other tests check the column counter in estado across calls, an invalid code, pictogram
 * choice and the tag header. The legible namespace checks that text pushed toward a neighbour is
 * narrowed through x_scale, not moved, and that logos shrink clear of the price block; loops call
 * fresh() before each case.
 */
#include <QRegularExpression>

#include "barcodes/barcode_error.h"
#include "labels/shared/barcode_paste.h"
#include "platform/pictures.h"
#include "small_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace small_testing;
using labels::small::DescricaoLinhas;
using labels::small::LinhasAcessorio;

// A symbol box starts on the nearest whole dot of the 203-dpi recorder.
constexpr double kHalfDot = 25.4 / 203 / 2;

// Snapped width of the 35 mm symbol box on the 203-dpi recorder.
double ean_w(SmallLabelTest& t) {
  // Takes the symbol picture's pixel width, the 35 mm nominal box and 203 dpi. Barcode widths are
  // compared to this within 1e-6, so the layout must size its symbol with the same snapping.
  return labels::shared::snapped_barcode_width_mm(t.surfaces.Picture1().picture().width(), 35, 203);
}

// ---- Description splits, recorder widths at 7 pt (1.2347 mm a character).

struct SplitCase {
  // Passed through the lambda given to INSTANTIATE_TEST_SUITE_P, it becomes the suffix of the
  // instantiated test's name, so it must be a valid, unique identifier.
  const char* name;
  QString descricao;
  DescricaoLinhas expected;  // with colour "PRETO"
};

class HiddenSplit : public SmallLabelTest, public ::testing::WithParamInterface<SplitCase> {};

// quebra_descricao measures with the printer's current font, so the font is set first. At 7 pt a
// character is 1.2347 mm, so 23 mm holds 18 characters (18 × 1.2347 = 22.22 mm, 19 = 23.46 mm).
TEST_P(HiddenSplit, BreaksPastTwentyThreeMillimetres) {
  printer.set_font("Franklin Gothic Medium", 7, false);
  const DescricaoLinhas l =
      labels::small::quebra_descricao(printer, GetParam().descricao, "PRETO", 23);
  EXPECT_EQ(l.linha1, GetParam().expected.linha1);
  EXPECT_EQ(l.linha2, GetParam().expected.linha2);
  EXPECT_EQ(l.cor, GetParam().expected.cor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenSplit,
    ::testing::Values(
        SplitCase{"narrow", "TENIS CORRIDA", {"TENIS CORRIDA", "PRETO", ""}},
        SplitCase{"blank", "SAPATO SOCIAL MASCULINO COURO",
                  {"SAPATO SOCIAL MASCULINO ", "COURO", "PRETO"}},
        SplitCase{"dash", "SAPATO SOCIAL MASCULINO-COURO",
                  {"SAPATO SOCIAL MASCULINO-", "COURO", "PRETO"}},
        SplitCase{"digit_after_letter", "ABCDEFGHIJKLMNOPQRSTU2 X",
                  {"ABCDEFGHIJKLMNOPQRSTU", "2 X", "PRETO"}},
        SplitCase{"digits_run_on", "ABCDEFGHIJKLMNOP12345 X",
                  {"ABCDEFGHIJKLMNOP12345 ", "X", "PRETO"}},
        SplitCase{"no_break_point", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "PRETO", ""}},
        SplitCase{"separator_last", "ABCDEFGHIJKLMNOPQRS/", {"ABCDEFGHIJKLMNOPQRS/", "PRETO", ""}},
        SplitCase{"empty", "", {"", "PRETO", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the hidden label's split, there is no colour field: the accessory splitter returns only
// two lines.
struct AccessorySplitCase {
  const char* name;
  QString descricao;
  LinhasAcessorio expected;
};

class AccessorySplit : public SmallLabelTest,
                       public ::testing::WithParamInterface<AccessorySplitCase> {};

TEST_P(AccessorySplit, CutsAtTheLastSeparatorBeforeFiftyTwoMillimetres) {
  printer.set_font("Franklin Gothic Medium", 7, false);
  const LinhasAcessorio l =
      labels::small::quebra_descricao_acessorio(printer, GetParam().descricao, 52);
  EXPECT_EQ(l.linha1, GetParam().expected.linha1);
  EXPECT_EQ(l.linha2, GetParam().expected.linha2);
}

// 42 characters measure 51.86 mm, 43 are wider than 52.
INSTANTIATE_TEST_SUITE_P(
    Table, AccessorySplit,
    ::testing::Values(
        AccessorySplitCase{"fits", "CINTO COURO PRETO", {"CINTO COURO PRETO", ""}},
        AccessorySplitCase{"blank", "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEE",
                           {"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC", "DDDDDDDDDD EEE"}},
        AccessorySplitCase{"blank_then_three", "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDD EEE",
                           {"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDD", "EEE"}},
        AccessorySplitCase{"slash", "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC/DDDDDDDDDD EEE",
                           {"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC/", "DDDDDDDDDD EEE"}},
        AccessorySplitCase{"one_long_word", QString(50, 'A'), {QString(42, 'A'), QString(8, 'A')}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Hidden label.

TEST_F(SmallLabelTest, HiddenLabelPrintsEveryLineInPlace) {
  // The expectations below show the default Args data: reference "123", size "5", description
  // "TENIS CORRIDA", colour "PRETO" and code "7891234567895".
  Args a;
  oculta(a);
  // Column 1 origin: 3 + 2.3, 3.
  const double X = 5.3, Y = 3;
  expect_rows(texts(), {
      {"123", X + 28, Y - 1, CAL, 20, true},
      {"4001234", X + 18.3, Y + 7.5, FGM, 6, false},
      {"789123", X + 14.2, Y + 13.8, FGM, 6, false},
      {"4567895", X + 25.4, Y + 13.8, FGM, 6, false},
      {"5", X + 4, Y + 8.5, CAL, 20, true},
      {"TENIS CORRIDA", X + 0.5, Y + 0.2, FGM, 6, false},
      {"PRETO", X + 0.5, Y + 2.4, FGM, 6, false},
      {"", X + 0.5, Y + 4.7, FGM, 6, false},
  });
  const auto bars = barcodes();
  ASSERT_EQ(bars.size(), 1u);
  // The box is moved to the nearest 203-dpi dot, so its x may differ from X + 9.3 by up to half a
  // dot (0.0626 mm).
  EXPECT_NEAR(bars[0].x, X + 9.3, kHalfDot);
  EXPECT_NEAR(bars[0].y, Y + 10, 1e-4);
  EXPECT_NEAR(bars[0].w, ean_w(*this), 1e-6);
  EXPECT_NEAR(bars[0].h, 8, 1e-4);
  EXPECT_EQ(txtbarra, "7891234567895");
  EXPECT_EQ(fonte_etiqueta, FGM);
}

struct SizeCase {
  QString tamanho;
  double dx, dy, nominal_pt;
};

TEST_F(SmallLabelTest, SizeByItsLengthStaysShortOfTheQuietZone) {
  // The symbol's left quiet zone starts at its box (x + 9.3): two and three
  // characters at their sizes would reach into it on the recorder and are
  // narrowed across, their size and place kept. The size is trimmed of
  // blanks first; a longer one takes the three-character place.
  const SizeCase cases[] = {{"5", 4, 8.5, 20},      {"35", 1, 7, 26},        {"355", 0.2, 7.8, 20},
                            {"1/2", 0.2, 7.8, 20},  {" 5 ", 4, 8.5, 20},     {" 37 ", 1, 7, 26},
                            {"33/34", 0.2, 7.8, 20}, {"37,5", 0.2, 7.8, 20}, {"XXGG", 0.2, 7.8, 20}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.tamanho.toStdString());
    // The printed text is the trimmed size, so " 37 " is looked up as "37" and must land where
    // "37" would.
    const QString printed = c.tamanho.trimmed();
    for (bool tag_layout : {false, true}) {
    fresh();
    Args a;
    a.m_tamanho = c.tamanho;
    tag_layout ? tag(a) : oculta(a);
    // Tag labels start at (5, 10) and hidden labels at (5.3, 3). The same offsets apply to both,
    // so each case is checked in both layouts.
    const double X = tag_layout ? 5 : 5.3, Y = tag_layout ? 10 : 3;
    const PrintOp op = text(printed);
    EXPECT_NEAR(op.x, X + c.dx, 1e-4);
    EXPECT_NEAR(op.y, Y + c.dy, 1e-4);
    EXPECT_EQ(op.font.name, CAL);
    EXPECT_TRUE(op.font.bold);
    EXPECT_EQ(op.font.size_pt, c.nominal_pt);
    const double width = w(printed.size(), c.nominal_pt);
    // The quiet zone is kept from where the bars may print: a dot left of
    // the dot their first one starts in (the picture's own 11 white modules
    // put that at the box's edge).
    const double box = labels::shared::dot_aligned_mm(X + 9.3, 203) - 25.4 / 203;
    const double room = box - 0.2 - op.x;
    // The expected scale fills the room exactly when the text is too wide and is 1 otherwise, so
    // the layout may neither over- nor under-narrow.
    EXPECT_NEAR(op.x_scale, width <= room ? 1.0 : room / width, 1e-6);
    EXPECT_TRUE(has_text("TENIS CORRIDA"));
    }
  }
}

// A size that is blank or only blanks keeps the description only when the banner letter is "S".
// Any real size always keeps it. The reference, code digits and single barcode are drawn in every
// case.
TEST_F(SmallLabelTest, BannerLetterDecidesTheDescriptionOfABlankSize) {
  struct Case {
    QString tipo, tamanho;
    bool descricao;
  };
  for (const Case& c : {Case{"S", "", true}, Case{"S", "  ", true}, Case{"X", "", false},
                        Case{"", " ", false}, Case{"X", "38", true}}) {
    SCOPED_TRACE((c.tipo + "|" + c.tamanho).toStdString());
    fresh();
    Args a;
    a.M_TIPO = c.tipo;
    a.m_tamanho = c.tamanho;
    oculta(a);
    EXPECT_EQ(has_text("TENIS CORRIDA"), c.descricao);
    EXPECT_TRUE(has_text("123"));
    EXPECT_TRUE(has_text("4001234"));
    EXPECT_EQ(barcodes().size(), 1u);
  }
}

// Starting in column 1, three labels fill columns 1, 2 and 1 and leave the counter at 2. The next
// call's two labels continue in column 2 on the same page, then column 1 on a new page.
TEST_F(SmallLabelTest, TwoAcrossRunsOnFromCallToCall) {
  Args a;
  a.m_qte = 3;
  oculta(a);
  EXPECT_EQ(estado.coluna_atual, 2);
  a.m_qte = 2;
  a.m_codbar = "2000000000039";
  oculta(a);
  EXPECT_EQ(estado.coluna_atual, 2);
  // The document stays open between calls; that is what lets the second call keep filling page 2.
  EXPECT_TRUE(printer.document_open());
  // Page, x of each symbol: column 1 at 5.3 + 9.3, column 2 at 50 + 9.3.
  const std::vector<std::pair<int, double>> expected = {
      {1, 14.6}, {1, 59.3}, {2, 14.6}, {2, 59.3}, {3, 14.6}};
  const auto bars = barcodes();
  ASSERT_EQ(bars.size(), expected.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bars[i].page, expected[i].first) << i;
    EXPECT_NEAR(bars[i].x, expected[i].second, kHalfDot) << i;
  }
  // No label at all: no page started.
  fresh();
  a.m_qte = 0;
  oculta(a);
  EXPECT_TRUE(printer.ops.empty());
  EXPECT_EQ(fonte_etiqueta, FGM);
}

// The letter in the code makes the EAN-13 encoder throw after the reference "123" is drawn. The
// exception leaves oculta at once, so nothing else of the first label and nothing of the second is
// recorded.
TEST_F(SmallLabelTest, BadCodeEndsTheCallAfterTheReference) {
  Args a;
  a.m_qte = 2;
  a.m_codbar = "78912345A7895";
  try {
    oculta(a);
    ADD_FAILURE() << "no error";
  } catch (const barcodes::BarcodeError& e) {
    EXPECT_EQ(e.source(), "EAN-13");
  }
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "123");
  EXPECT_EQ(estado.coluna_atual, 2);
}

// ---- Accessory label.

struct PriceCase {
  // inteiro keeps the comma, as in "12,", because the whole part is printed with it.
  const char* name;
  QString preco;
  QString inteiro, centavos;  // empty centavos: no price block
};

class AccessoryPrice : public SmallLabelTest, public ::testing::WithParamInterface<PriceCase> {};

// Column 1 of the accessory label starts 4.8 mm left of the 3 mm margin, so X is -1.8. For "1290",
// with no comma, the block is still printed: the last two characters are the cents and the whole
// part is empty.
TEST_P(AccessoryPrice, BlockBuiltLeftwardsFromItsEdge) {
  const PriceCase& c = GetParam();
  Args a;
  a.m_preco = c.preco;
  acessorio(a);
  const double X = 3 - 4.8, Y = 3;
  const bool priced = !c.centavos.isEmpty();
  EXPECT_EQ(has_text("R$"), priced);
  EXPECT_EQ(has_text("À VISTA"), priced);
  // The promotion and the reference move with the price.
  EXPECT_NEAR(text("P").y, Y + (priced ? 9.1 : 8.1), 1e-4);
  EXPECT_NEAR(text("P").x, X + 37.5, 1e-4);
  const PrintOp ref = text("234");
  EXPECT_NEAR(ref.x, X + (priced ? 35.4 : 34), 1e-4);
  EXPECT_NEAR(ref.y, Y + (priced ? 14.5 : 13), 1e-4);
  EXPECT_EQ(ref.font.size_pt, priced ? 8 : 12);
  if (!priced) return;
  // The block is built leftwards from x + 44.4. The cents are measured at 5 pt; the whole part
  // ends 0.3 mm before them. "R$" sits left of the whole part, and "À VISTA" left of "R$".
  const double wc = w(c.centavos.size(), 5), wi = w(c.inteiro.size(), 24), wr = w(2, 7),
               wv = w(7, 6);
  std::vector<PrintOp> block;
  // Only the price block lies above Y + 6, so it can be picked out by height.
  for (const PrintOp& op : texts())
    if (op.y < Y + 6) block.push_back(op);
  expect_rows(block, {
      {c.inteiro, X + 44.4 - wc - wi - 0.3, Y - 1.1, CAL, 24, true},
      {c.centavos, X + 43 - wc, Y + 0.3, CAL, 12, true},
      {"R$", X + 44.4 - wc - wi - wr - 0.35, Y + 3.9, "Malgun Gothic Semilight", 7, true},
      {"À VISTA", X + 44.4 - wc - wi - wr - wv - 1, Y + 4.55, FGM, 6, false},
  });
}

INSTANTIATE_TEST_SUITE_P(Table, AccessoryPrice,
                         ::testing::Values(PriceCase{"priced", "12,90", "12,", "90"},
                                           PriceCase{"no_price", " 0,00 ", "", ""},
                                           PriceCase{"no_comma", "1290", "", "90"},
                                           PriceCase{"blank", "  ", "", ""},
                                           PriceCase{"empty", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1300 twips is 22.93 mm. The digit line at 19.7 mm, 2.12 mm tall at 5 pt, ends at 21.82 mm, below
// the 22.73 mm limit, so the digits are not lifted.
TEST_F(SmallLabelTest, AccessoryOneAndTwoLineVariants) {
  // Stock with room below the digits: nothing moves from its place.
  printer.set_page_size_twips(9000, 1300);
  Args a;
  a.m_descricao = "CINTO COURO PRETO";
  acessorio(a);
  const double X = -1.8, Y = 3;
  expect_rows(texts(), {
      {"12,", X + 44.4 - w(2, 5) - w(3, 24) - 0.3, Y - 1.1, CAL, 24, true},
      {"90", X + 43 - w(2, 5), Y + 0.3, CAL, 12, true},
      {"R$", X + 44.4 - w(2, 5) - w(3, 24) - w(2, 7) - 0.35, Y + 3.9, "Malgun Gothic Semilight",
       7, true},
      {"À VISTA", X + 44.4 - w(2, 5) - w(3, 24) - w(2, 7) - w(7, 6) - 1, Y + 4.55, FGM, 6, false},
      {"CINTO COURO PRETO", X + 7, Y + 7.2, FGM, 5, true},
      {"4001234", X + 7, Y + 9.3, FGM, 5, true},
      {"B", X + 18.7, Y + 9.4, FGM, 5, true},
      {"23", X + 23.2, Y + 9.3, FGM, 5, true},
      {"789123", X + 9.8, Y + 16.7, FGM, 5, true},
      {"4567895", X + 21.2, Y + 16.7, FGM, 5, true},
      {"P", X + 37.5, Y + 9.1, FGM, 14, true},
      {"234", X + 35.4, Y + 14.5, FGM, 8, true},
  });
  auto bars = barcodes();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].x, X + 4.6, kHalfDot);
  EXPECT_NEAR(bars[0].y, Y + 12, 1e-4);
  EXPECT_NEAR(bars[0].h, 11, 1e-4);

  // A description that splits into two lines moves both lines up, pushes the code digits down to
  // 10.5, and shortens the bars from 11 to 10 mm starting at 12.7.
  fresh();
  a.m_descricao = "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEE";
  acessorio(a);
  EXPECT_NEAR(text("AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC").y, Y + 7.1, 1e-4);
  EXPECT_NEAR(text("DDDDDDDDDD EEE").y, Y + 8.7, 1e-4);
  EXPECT_NEAR(text("4001234").y, Y + 10.5, 1e-4);
  EXPECT_NEAR(text("B").y, Y + 10.5, 1e-4);
  bars = barcodes();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].y, Y + 12.7, 1e-4);
  EXPECT_NEAR(bars[0].h, 10, 1e-4);
}

// Only an upper-case "S" selects the second logo, in its own place and height; "s", "X" and "" all
// get the first. The logo is the first picture drawn.
TEST_F(SmallLabelTest, AccessoryLogoByBannerLetter) {
  for (const QString& tipo : {QString("S"), QString("X"), QString(""), QString("s")}) {
    fresh();
    Args a;
    a.M_TIPO = tipo;
    acessorio(a);
    const PrintOp logo_op = pictures()[0];
    const bool brand = tipo == "S";
    EXPECT_EQ(logo_op.picture.size(), brand ? pctlogo2.size() : pctlogo1.size());
    EXPECT_NEAR(logo_op.x, -1.8 + (brand ? 9 : 7.7), 1e-4);
    EXPECT_NEAR(logo_op.y, 3 + (brand ? 0.5 : -0.4), 1e-4);
    EXPECT_NEAR(logo_op.h, brand ? 6 : 5, 1e-4);
  }
}

// Three calls must not change the stored margins. Every symbol lies in one of exactly two columns,
// at -1.8 + 4.6 or 43.5 + 4.6, within half a dot.
TEST_F(SmallLabelTest, AccessoryColumnOffsetsDoNotDrift) {
  Args a;
  a.m_qte = 3;
  for (int call = 0; call < 3; ++call) acessorio(a);
  EXPECT_EQ(estado.margem_oculta_col1, 3);
  EXPECT_EQ(estado.margem_oculta_col2, 45);
  for (const PrintOp& bar : barcodes()) {
    const bool col1 = std::abs(bar.x - (-1.8 + 4.6)) < kHalfDot;
    const bool col2 = std::abs(bar.x - (43.5 + 4.6)) < kHalfDot;
    EXPECT_TRUE(col1 || col2) << bar.x;
  }
  // 9 labels: columns 1 2 | 1 2 | 1 2 | 1 2 | 1, the counter at 2.
  EXPECT_EQ(barcodes().size(), 9u);
  EXPECT_EQ(estado.coluna_atual, 2);
  EXPECT_EQ(txtbarra, "7891234567895");
}

TEST_F(SmallLabelTest, AccessoryLongPromotionStaysOnItsLabel) {
  Args a;
  a.m_promocao = "PROMOCAO";
  acessorio(a);
  const PrintOp op = text("PROMOCAO");
  EXPECT_EQ(op.font.size_pt, 14);
  // The 14 pt size is kept, and the promotion is narrowed so its right end stays within -1.8 +
  // 45.5 = 43.7 mm.
  EXPECT_LE(op.x + w(8, 14) * op.x_scale, -1.8 + 45.5 + 1e-6);
}

// ---- Tag.

TEST_F(SmallLabelTest, TagPrintsTextBlockAndPictogramBlock) {
  // 12000 × 8000 twips is 211.7 × 141.1 mm, room for both columns of text and pictograms.
  printer.set_page_size_twips(12000, 8000);
  Args a;
  a.m_tamanho = "38";
  a.m_qte = 2;
  tag(a);
  // Column 1: text block at (5, 10), pictograms at (25, 30).
  const auto t = texts();
  // Each tag draws eight texts, so two tags give 16; the second tag's first text, its reference,
  // is checked only for its column x.
  ASSERT_EQ(t.size(), 16u);
  expect_rows({t.begin(), t.begin() + 8},
              {
                  {"123", 5 + 28, 10 - 1, CAL, 20, true},
                  {"4001234", 5 + 18.3, 10 + 7.5, FGM, 6, false},
                  {"789123", 5 + 14.2, 10 + 13.8, FGM, 6, false},
                  {"4567895", 5 + 25.4, 10 + 13.8, FGM, 6, false},
                  {"38", 5 + 1, 10 + 7, CAL, text("38").font.size_pt, true},
                  {"TENIS CORRIDA", 5 + 0.5, 10 + 0.2, FGM, 6, false},
                  {"PRETO", 5 + 0.5, 10 + 2.4, FGM, 6, false},
                  {"", 5 + 0.5, 10 + 4.7, FGM, 6, false},
              });
  EXPECT_NEAR(t[8].x, 45 + 28, 1e-4);  // column 2
  // Symbol, composition, upper, lining, sole; 113 px is 30 mm: 5.8 mm of 58.
  const auto pics = pictures();
  ASSERT_EQ(pics.size(), 10u);
  struct Box {
    double x, y, w, h;
    const QImage* picture;
  };
  const Box boxes[] = {{25, 30, 58 * 113 / (300 * 96 / 25.4), 13.5, &pctbase},
                       {37, 29.5, 70 * 40 / (300 * 96 / 25.4), 4, &pctcouro},
                       {37, 34.5, 70 * 41 / (300 * 96 / 25.4), 4, &pcttecido},
                       {37, 39.2, 70 * 42 / (300 * 96 / 25.4), 4, &pctsintetico}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(pics[i + 1].x, boxes[i].x, 1e-4);
    EXPECT_NEAR(pics[i + 1].y, boxes[i].y, 1e-4);
    EXPECT_NEAR(pics[i + 1].w, boxes[i].w, 1e-4);
    EXPECT_NEAR(pics[i + 1].h, boxes[i].h, 1e-4);
    EXPECT_EQ(pics[i + 1].picture.size(), boxes[i].picture->size());
  }
  // Index 6 is the second tag's first pictogram after its symbol. Two tags fill both columns, so
  // the counter is back at 1.
  EXPECT_NEAR(pics[6].x, 70, 1e-4);  // column 2 pictograms
  EXPECT_EQ(estado.coluna_atual, 1);
}

TEST_F(SmallLabelTest, PictogramChosenByTheListText) {
  struct Case {
    QString lista;
    const QImage* expected;
  };
  // Matching ignores case and surrounding blanks. An empty or unknown list text falls back to the
  // synthetic pictogram; the picture's address is compared, so pictograma must return the
  // context's own image.
  const Case cases[] = {{"Couro", &pctcouro},      {" couro ", &pctcouro},  {"COURO", &pctcouro},
                        {"Tecido", &pcttecido},    {"Sintético", &pctsintetico},
                        {"", &pctsintetico},       {"Lona", &pctsintetico}};
  for (const Case& c : cases)
    EXPECT_EQ(&labels::small::pictograma(ctx, c.lista), c.expected) << c.lista.toStdString();
}

TEST_F(SmallLabelTest, TagOfTheRotationOptionUsesItsOwnPictogramBoxes) {
  Args a;
  // This variant keeps the tag's text and symbol places but uses taller pictogram boxes, 15 and 5
  // mm, at its own y positions. It leaves the counter at 2 after one label.
  tag_zpl(a);
  const auto pics = pictures();
  ASSERT_EQ(pics.size(), 5u);
  const double ys[] = {30, 29, 34.5, 39.8};
  const double hs[] = {15, 5, 5, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pics[i + 1].y, ys[i], 1e-4) << i;
    EXPECT_NEAR(pics[i + 1].h, hs[i], 1e-4) << i;
  }
  EXPECT_EQ(texts()[0].text, "123");
  EXPECT_NEAR(barcodes()[0].x, 5 + 9.3, kHalfDot);
  EXPECT_EQ(estado.coluna_atual, 2);
}

TEST_F(SmallLabelTest, TagHeaderInBothColumns) {
  for (const QString& cliente : {QString("LOJAS ACME"), QString()}) {
    fresh();
    labels::small::Imprime_CabecalhoTag(printer, estado, "4521", cliente);
    // The header is drawn in both columns. An empty client still records an empty row at y 16, and
    // the counter ends at 1.
    expect_rows(texts(), {
                             {"Pedido: 4521", 5, 10, FGM, 8, true},
                             {cliente, 5, 16, FGM, 8, true},
                             {"Pedido: 4521", 45, 10, FGM, 8, true},
                             {cliente, 45, 16, FGM, 8, true},
                         });
    EXPECT_EQ(estado.coluna_atual, 1);
  }
  // The page break is held until the first tag draws.
  const int header_page = texts()[0].page;
  Args a;
  tag(a);
  // The header does not start a page of its own; the first tag's symbol lands on the next page.
  EXPECT_EQ(barcodes()[0].page, header_page + 1);
}

}  // namespace

// ---- Legibility: what the data pushes into a neighbour is narrowed to the
// room left before it; on the recorder a text's ink is its whole cell.

namespace legible {

using namespace small_testing;

// Uses the recorded x_scale, so a narrowed text's end is where its ink stops on the recorder.
double right_end(const PrintOp& op) { return op.x + w(op.text.size(), op.font.size_pt) * op.x_scale; }

struct HiddenLinesCase {
  const char* name;
  QString descricao, cor;
};

class HiddenLines : public SmallLabelTest, public ::testing::WithParamInterface<HiddenLinesCase> {};

// The reference must stay at X + 28, unscaled. Each non-empty 6 pt line starting near the left
// edge keeps x + 0.5 and must end 0.2 mm before it: for the hidden label, that leaves 33.1 - 5.8 =
// 27.3 mm.
TEST_P(HiddenLines, StopShortOfTheReference) {
  const HiddenLinesCase& c = GetParam();
  for (bool tag_layout : {false, true}) {
    SCOPED_TRACE(tag_layout ? "tag" : "hidden");
    fresh();
    // 1165 twips is 20.55 mm for the hidden stock; the tag needs the larger page for its
    // pictograms.
    printer.set_page_size_twips(tag_layout ? 12000 : 9000, tag_layout ? 8000 : 1165);
    Args a;
    a.m_descricao = c.descricao;
    a.m_cor = c.cor;
    a.m_referencia = "234";
    tag_layout ? tag(a) : oculta(a);
    const double X = tag_layout ? 5 : 5.3;
    const PrintOp ref = text("234");
    EXPECT_NEAR(ref.x, X + 28, 1e-4);
    EXPECT_EQ(ref.x_scale, 1);
    for (const PrintOp& op : texts()) {
      if (op.font.size_pt != 6 || op.x > X + 1 || op.text.isEmpty()) continue;
      SCOPED_TRACE(op.text.toStdString());
      EXPECT_NEAR(op.x, X + 0.5, 1e-4);  // its place kept
      EXPECT_LE(right_end(op), ref.x - 0.2 + 1e-6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenLines,
    ::testing::Values(
        // A short description moves the colour up to line 2, beside "234".
        HiddenLinesCase{"colour_moved_up", "TENIS", "AZUL MARINHO ESCURO METALIZADO"},
        HiddenLinesCase{"one_long_word", QString(34, 'W'), "PRETO"},
        HiddenLinesCase{"long_second_line", "SAPATO SOCIAL MASCULINO COURO LEGITIMO PRETO", "X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallLabelTest, OrdinaryHiddenLinesAreNotNarrowed) {
  Args a;
  a.m_descricao = "TENIS";
  a.m_cor = "AZUL";
  oculta(a);
  // Short texts need no narrowing, so every scale must be exactly 1.
  for (const PrintOp& op : texts()) EXPECT_EQ(op.x_scale, 1) << op.text.toStdString();
}

TEST_F(SmallLabelTest, AccessoryLogoGivesWayToThePriceBlock) {
  // Logos black over their whole taken part: brand 28 x 6 mm at (9, 0.5),
  // retail 7.76 x 5 mm at (7.7, -0.4). The price block keeps its places and
  // widths; a logo whose ink would meet it is pasted smaller about its
  // corner, aspect kept, its ink 0.2 mm clear of the block's (the recorder's
  // ink is the whole cell).
  const double X = -1.8, Y = 3;
  pctlogo1 = logo({400, 80}, Qt::black);
  pctlogo2 = logo({1200, 100}, Qt::black);
  struct Case {
    QString tipo, preco;
    bool scaled;
  };
  // At "12,90" the retail logo already clears the block. A longer price, or the wider brand logo,
  // must shrink it.
  const std::vector<Case> cases = {{"X", "12,90", false}, {"X", "123,45", true},
                                   {"X", "1234,56", true}, {"S", "12,90", true},
                                   {"S", "1234,56", true}};
  // A text's cell is its scaled width by 1.2 times its em height, the whole area the recorder may
  // darken.
  const auto cell = [](const PrintOp& op) {
    return QRectF(op.x, op.y, w(op.text.size(), op.font.size_pt) * op.x_scale,
                  op.font.size_pt * 25.4 / 72 * 1.2);
  };
  // Two rectangles count as apart when some side leaves a 0.2 mm gap.
  const auto apart = [](const QRectF& a, const QRectF& b) {
    return a.right() + 0.2 <= b.left() + 1e-6 || b.right() + 0.2 <= a.left() + 1e-6 ||
           a.bottom() + 0.2 <= b.top() + 1e-6 || b.bottom() + 0.2 <= a.top() + 1e-6;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.tipo + " " + c.preco).toStdString());
    fresh();
    Args a;
    a.M_TIPO = c.tipo;
    a.m_preco = c.preco;
    acessorio(a);
    const bool brand = c.tipo == "S";
    // 22 × 400 / 1133.86 gives the 7.76 mm retail box width for the 400-pixel logo.
    const double box_w = brand ? 28 : 22 * 400 / (300 * 96 / 25.4), box_h = brand ? 6 : 5;
    const PrintOp logo_op = pictures()[0];
    EXPECT_NEAR(logo_op.x, X + (brand ? 9 : 7.7), 1e-4);
    EXPECT_NEAR(logo_op.y, Y + (brand ? 0.5 : -0.4), 1e-4);
    EXPECT_NEAR(logo_op.w / logo_op.h, box_w / box_h, 1e-9);
    EXPECT_EQ(logo_op.h < box_h - 1e-9, c.scaled);
    const QRectF ink(logo_op.x, logo_op.y, logo_op.w, logo_op.h);
    const QString inteiro = c.preco.left(c.preco.indexOf(',') + 1);
    // Two dots larger: the dots its ink and a text's may darken.
    const double s_larger =
        logo_op.h / box_h + 2 * printer.dot_mm() / std::min(box_w, box_h) + 2.0 / 4096;
    const QRectF larger(logo_op.x, logo_op.y, box_w * s_larger, box_h * s_larger);
    bool larger_meets = false;
    for (const QString& t : {inteiro, c.preco.right(2), QString("R$"), QString("À VISTA")}) {
      SCOPED_TRACE(t.toStdString());
      const PrintOp op = text(t);
      EXPECT_EQ(op.x_scale, 1);  // the block as the layout places it
      EXPECT_TRUE(apart(ink, cell(op)));
      larger_meets = larger_meets || !apart(larger, cell(op));
    }
    EXPECT_EQ(larger_meets, c.scaled);  // no smaller than it must be
    // The whole part ends where the layout puts it.
    const PrintOp op = text(inteiro);
    // Whatever the logo does, the whole part's right end stays at X + 44.4 - w(2, 5) - 0.3.
    EXPECT_NEAR(op.x + w(inteiro.size(), 24), X + 44.4 - w(2, 5) - 0.3, 1e-4);
    EXPECT_NEAR(op.y, Y - 1.1, 1e-6);
  }
}

TEST_F(SmallLabelTest, AccessoryLineOneStopsShortOfThePrice) {
  Args a;
  // One line, 36 mm at 5 pt: from x + 7 it would reach x + 43.
  a.m_descricao = "CINTO COURO LEGITIMO PRETO FIVELA DOURA";
  acessorio(a);
  const PrintOp linha = text(a.m_descricao);
  EXPECT_NEAR(linha.x, -1.8 + 7, 1e-6);
  EXPECT_NEAR(linha.y, 3 + 7.2, 1e-6);
  EXPECT_LT(linha.x_scale, 1);
  // The line must end 0.2 mm before the whole part of the price begins.
  EXPECT_LE(right_end(linha), text("12,").x - 0.2 + 1e-6);
}

TEST_F(SmallLabelTest, AccessoryDigitsStayOnTheLabel) {
  struct Case {
    int page_twips;
    float topo;
  };
  // 1200 twips: the run's stock, 3 mm the margin when the key is missing;
  // 1165 twips: the test print's.
  for (const Case& c : {Case{1200, 3}, Case{1165, 2.2f}, Case{1165, 3}}) {
    SCOPED_TRACE(c.page_twips);
    fresh();
    estado.margem_oculta_topo = c.topo;
    printer.set_page_size_twips(9000, c.page_twips);
    Args a;
    acessorio(a);
    // For 1165 twips, the bottom is 20.55 mm and a 5 pt line is 5 × 25.4 / 72 × 1.2 = 2.117 mm, so
    // the digits go to y 18.23. Their layout place, topo + 16.7, would end too low.
    const double bottom = c.page_twips * 25.4 / 1440;
    const PrintOp g1 = text("789123"), g2 = text("4567895");
    EXPECT_EQ(g1.y, g2.y);
    EXPECT_NEAR(g1.y + 5 * 25.4 / 72 * 1.2, bottom - 0.2, 1e-6);  // up just enough
    EXPECT_NEAR(g1.x, -1.8 + 9.8, 1e-6);
    // Only the digits are lifted; the bars keep topo + 12.
    EXPECT_NEAR(barcodes()[0].y, c.topo + 12, 1e-4);  // the bars stay
  }
}

TEST(AccessorySplitCharacters, OneLongWordIsCutBetweenCharacters) {
  testing_support::RecordingPrinter printer;
  printer.set_font("Franklin Gothic Medium", 7, false);
  // A four-person emoji joined by zero-width joiners, a single character outside the basic plane
  // and "e" with a combining acute each test that a forced cut falls between whole characters.
  const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  const QString face = QString::fromUtf8("\U0001F600");
  for (const QString& word : {family.repeated(10), QStringLiteral("A") + face.repeated(40),
                              QString(10, 'e') + QString::fromUtf8("e\u0301").repeated(30)}) {
    const LinhasAcessorio l = labels::small::quebra_descricao_acessorio(printer, word, 52);
    // With no separator, nothing is dropped at the cut, so the two lines rejoin into the word.
    EXPECT_EQ(l.linha1 + l.linha2, word);
    ASSERT_FALSE(l.linha1.isEmpty());
    ASSERT_FALSE(l.linha2.isEmpty());
    EXPECT_FALSE(l.linha1.back().isHighSurrogate());
    EXPECT_FALSE(l.linha2.front().isLowSurrogate());
    EXPECT_NE(l.linha2.front(), QChar(0x200D));
    EXPECT_NE(l.linha2.front(), QChar(0x0301));
    if (word.startsWith(family)) EXPECT_EQ(l.linha1.size() % family.size(), 0);
  }
}

}  // namespace legible

namespace legible {

TEST_F(SmallLabelTest, LogoIsSizedFromTheResolutionItsFileStates) {
  // A 600 x 120 px brand logo in its 28 mm box, 300 mm of source: 50.8 mm
  // wide at 300 dpi, 158.75 mm when the file states no resolution (96 dpi).
  testing_support::TempFolder folder;
  QImage image(600, 120, QImage::Format_RGB32);
  image.fill(Qt::gray);
  // 11811 dots per metre is 300 dots per inch.
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  ASSERT_TRUE(image.save(folder.file("siravel.jpg"), "JPG"));
  QByteArray bytes = folder.read("siravel.jpg");
  bytes[13] = 0;  // JFIF units 0: aspect only
  folder.write("sem_resolucao.jpg", bytes);
  struct Case {
    QString file;
    double width_mm;
  };
  // The expected widths stand in the same ratio as the two source widths, 158.75 / 50.8 ≈ 3.1, so
  // the drawn size follows the resolution the file states.
  for (const Case& c : {Case{"siravel.jpg", 4.74}, Case{"sem_resolucao.jpg", 14.82}}) {
    SCOPED_TRACE(c.file.toStdString());
    fresh();
    pctlogo2 = *platform::load_picture(folder.file(c.file));
    Args a;
    a.M_TIPO = "S";
    acessorio(a);
    EXPECT_NEAR(pictures()[0].w, c.width_mm, 0.005);
  }
}

}  // namespace legible
