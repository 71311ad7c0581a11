/*
 * Tests the small-label print runs on recording printers that capture each page and text
 * operation. planeja_oculta turns the window's item into a plan: a label count and codes per size,
 * or an error. imprime_oculta and imprime_tag take that plan with an Execucao and a PecasPequenas.
 * The Execucao holds the printers, dialogs, settings file, printer names, header flag and order
 * number. The PecasPequenas holds the shared print state, font and pictures. The SmallRun fixture
 * builds both anew for every call, so a run reads whatever settings file a test writes in the
 * temporary folder just before it. The checks cover margins, refusals shown through the scripted
 * dialogs before any document starts, and the default printer being current again afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>

#include "labels/box_front/box_front_pictures.h"
#include "grid_records.h"
#include "print_run/print_command.h"
#include "print_run/small_runs.h"
#include "support/doubles.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

using namespace print_run;
using labels::shared::PrintState;
using testing_support::FakePrinters;
using testing_support::PrintOp;
using testing_support::RecordingPrinter;
using testing_support::ScriptedDialogs;

namespace {

using grid_records::kLinhas;
using grid_records::registro;

// Fills tamanhos and pares from index 0 in the order given, around a fixed reference, colour and
// description; entries past the pairs given keep their default values.
ItemOcultaJanela item(std::vector<std::pair<QString, QString>> pares) {
  ItemOcultaJanela i{"ABC1234", " PRETO ", " BOTA ", {}, {}};
  for (size_t j = 0; j < pares.size(); ++j) {
    i.tamanhos[j] = pares[j].first;
    i.pares[j] = pares[j].second;
  }
  return i;
}

// Size 35 appears twice, once blank and once "0", and yields no entry. Size 34 with 1 pair gives 2
// labels and size 36 with " 3 " gives 6, so each pair makes two labels and blanks around the count
// are trimmed.
TEST(HiddenPlan, TwoLabelsPerPairInGridOrder) {
  const PlanoOculta p =
      planeja_oculta(kLinhas, item({{"34", "1"}, {"35", ""}, {"36", " 3 "}, {"35", "0"}}));
  EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
  ASSERT_EQ(p.tamanhos.size(), 2u);
  EXPECT_EQ(p.tamanhos[0].qte, 2);
  EXPECT_EQ(p.tamanhos[0].lblbarra, "7891234567895");
  EXPECT_EQ(p.tamanhos[0].lblmaster, "ABC1234034");
  EXPECT_EQ(p.tamanhos[1].tamanho, "36");
  EXPECT_EQ(p.tamanhos[1].qte, 6);
  // The window shows the codes of the last size looked up.
  EXPECT_EQ(p.lblbarra, "7891234567901");
}

// Each case puts a valid size 34 first, so the error must come from the second entry. 16384 pairs
// would make 32768 labels, one past the 16-bit limit, while 16383 pairs (32766 labels) pass at the
// end.
TEST(HiddenPlan, EverySizeCheckedBeforeTheDocumentStarts) {
  const struct {
    const char* tamanho;
    const char* pares;
    const char* erro;
  } cases[] = {
      {"37", "1", "Erro - 1012 - Código Master - Contate Suporte "},
      {"38", "1", "Erro - 1012 - Código Master - Contate Suporte "},  // no master code
      {"33", "1", "Erro - 1012 - Código Master - Contate Suporte "},  // no record
      {"39", "1", "O código de barras do tamanho 39 não é um EAN-13 válido: 7891234567940"},
      {"35", "16384", "Quantidade inválida no tamanho 35: 16384"},  // 32768 labels
      {"35", "1,5", "Quantidade inválida no tamanho 35: 1,5"},
      {"35", "x", "Quantidade inválida no tamanho 35: x"},
      // A sign typed by mistake is refused like "1,5", not skipped.
      {"35", "-3", "Quantidade inválida no tamanho 35: -3"},
      {"35", " -1 ", "Quantidade inválida no tamanho 35: -1"},
      {"37", "-3", "Quantidade inválida no tamanho 37: -3"},  // no master code either
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tamanho) + " " + c.pares);
    const PlanoOculta p = planeja_oculta(kLinhas, item({{"34", "2"}, {c.tamanho, c.pares}}));
    EXPECT_EQ(p.erro, QString::fromUtf8(c.erro));
  }
  // Every size negative: refused, not a run that prints nothing and says nothing.
  const PlanoOculta todos = planeja_oculta(kLinhas, item({{"34", "-2"}, {"36", "-5"}}));
  EXPECT_EQ(todos.erro, QString::fromUtf8("Quantidade inválida no tamanho 34: -2"));
  EXPECT_TRUE(todos.tamanhos.empty());
  EXPECT_TRUE(planeja_oculta(kLinhas, item({{"35", "16383"}})).erro.isEmpty());
}

// The third argument true asks for a test print. The first size whose box is not blank and whose
// code is found gets exactly two labels. Blank boxes and sizes without an EAN are skipped, and
// when none qualifies the plan is empty with no error.
TEST(HiddenPlan, ATestPrintTakesTheFirstFilledSizeWithACodeAsTwoLabels) {
  const struct {
    std::vector<std::pair<QString, QString>> grid;
    const char* printed;  // "" : none
  } cases[] = {
      {{{"34", "0"}, {"35", "3"}}, "34"},  // 0 pairs is a filled box
      {{{"34", " -2 "}, {"35", "1"}}, "34"},
      {{{"34", "1,5"}}, "34"},  // the test prints two labels, whatever the box holds
      {{{"34", " "}, {"37", "1"}, {"36", "0"}}, "36"},  // blank, then no EAN
      {{{"34", ""}, {"37", "4"}}, ""},
  };
  for (const auto& c : cases) {
    const PlanoOculta p = planeja_oculta(kLinhas, item(c.grid), true);
    EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    // An empty printed string marks a case that plans nothing.
    if (*c.printed == 0) {
      EXPECT_TRUE(p.tamanhos.empty());
      continue;
    }
    ASSERT_EQ(p.tamanhos.size(), 1u) << c.printed;
    EXPECT_EQ(p.tamanhos[0].tamanho, c.printed);
    EXPECT_EQ(p.tamanhos[0].qte, 2);
  }
}

// Runs on the recording printers with the window's defaults.
class SmallRun : public ::testing::Test {
 protected:
  // Gives the uninitialised logo image fixed pixels before it is handed to any run.
  SmallRun() { logo.fill(Qt::black); }

  // Passes the settings file in the temporary folder, the label printer and the printer that must
  // stay current, the header flag and the order number that the header prints as "Pedido: 4521".
  Execucao execucao(bool cabecalho) {
    return {printers, dialogs, folder.file("Torvane.ini"), "Argox", "Zebra",
            cabecalho, "4521", QString("SIRAVEL")};
  }
  // The tests read estado, fonte and barra after a run, so the run's changes to the print state,
  // font and bar code must reach these fixture members.
  PecasPequenas pecas() {
    return {estado, fonte, 1.1f, surfaces.Picture1(), barra, logo, logo, logo, logo, logo, logo,
            "Couro", "Tecido", "", "LOJAS ACME"};
  }
  // Fails the test if the plan carries an error before printing, unlike tag, which hands any plan
  // on as it is.
  bool oculta(const ItemOcultaJanela& i, bool cabecalho = false) {
    const PlanoOculta plano = planeja_oculta(kLinhas, i);
    EXPECT_TRUE(plano.erro.isEmpty()) << plano.erro.toStdString();
    Execucao e = execucao(cabecalho);
    PecasPequenas p = pecas();
    return imprime_oculta(e, p, i, plano);
  }
  bool tag(const ItemOcultaJanela& i, bool cabecalho = false) {
    const PlanoOculta plano = planeja_oculta(kLinhas, i);
    Execucao e = execucao(cabecalho);
    PecasPequenas p = pecas();
    return imprime_tag(e, p, i, plano);
  }
  bool acessorio(const ItemAcessorioJanela& i) {
    Execucao e = execucao(true);
    PecasPequenas p = pecas();
    return imprime_acessorio(e, p, i);
  }
  // The surface exists only once a run has made that printer current, so code that may run before
  // any printing checks printers.surface first.
  RecordingPrinter& argox() { return *printers.surface("Argox"); }
  std::vector<PrintOp> of(PrintOp::Kind k) { return argox().of_kind(k); }
  // (page, x) of each label's reference line.
  std::vector<std::pair<int, double>> referencias(const QString& ref, double dx) {
    // Subtracts dx and rounds to three decimals so exact comparisons ignore float noise; a text at
    // x 33.3 with dx 28 is recorded as 5.3.
    std::vector<std::pair<int, double>> out;
    for (const PrintOp& op : of(PrintOp::Text))
      if (op.text == ref) out.emplace_back(op.page, std::round((op.x - dx) * 1000) / 1000);
    return out;
  }

  testing_support::TempFolder folder;
  // Zebra starts as the current printer, and every run is expected to leave it current again.
  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ScriptedDialogs dialogs;
  PrintState estado;
  QString fonte = "Estrangelo Edessa";
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage logo{60, 10, QImage::Format_RGB32};
  QString barra;
};

TEST_F(SmallRun, HiddenRunHeaderThenTwoLabelsPerPair) {
  ASSERT_TRUE(oculta(item({{"34", "1"}, {"35", "2"}}), true));
  const auto texts = of(PrintOp::Text);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Pedido: 4521");
  EXPECT_NEAR(texts[0].x, 6, 1e-4);
  EXPECT_NEAR(texts[1].x, 51, 1e-4);
  // Header page, then 2 + 4 labels: three full pages; references at x + 28.
  using P = std::pair<int, double>;
  // Both hidden labels of a page share one reference text, laid at 5.3 and 50 once the 28 offset
  // is removed.
  EXPECT_EQ(referencias("234", 28),
            (std::vector<P>{{2, 5.3}, {2, 50}, {3, 5.3}, {3, 50}, {4, 5.3}, {4, 50}}));
  const auto pages = of(PrintOp::BeginPage);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].page_w_twips, 9000);
  EXPECT_EQ(pages[0].page_h_twips, 1165);
  EXPECT_EQ(argox().ops.back().kind, PrintOp::EndDocument);
  // The run ends with the default printer current and with the shared state updated: the flag
  // letter, the bar code of the last size looked up (as in TwoLabelsPerPairInGridOrder) and the
  // font.
  EXPECT_EQ(printers.current_printer(), "Zebra");
  EXPECT_EQ(estado.letra_bandeira, "S");
  EXPECT_EQ(barra, "7891234567901");
  EXPECT_EQ(fonte, "Franklin Gothic Medium");
}

// With no file, the defaults 3, 45 and 3 apply. "2,2" reads as 2.2, a 0 is kept as 0, and a blank
// value falls back to its default while the file's other keys still apply.
TEST_F(SmallRun, HiddenMarginsFromTheSettingsFile) {
  const struct {
    const char* ini;  // nullptr: no settings file
    float col1, col2, topo;
  } cases[] = {
      {nullptr, 3, 45, 3},
      {"[MargemOcultaZebra]\r\nMargem_oculta1=0\r\nMargem_oculta11=40\r\nMargem_oculta2=2,2\r\n", 0,
       40, 2.2f},
      {"[MargemOcultaZebra]\r\nMargem_oculta1=1,5\r\nMargem_oculta11=\r\nMargem_oculta2= \r\n",
       1.5f, 45, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    // Removing the file keeps a case without one from reading the previous case's settings.
    QFile::remove(folder.file("Torvane.ini"));
    if (c.ini) folder.write("Torvane.ini", c.ini);
    ASSERT_TRUE(oculta(item({{"34", "1"}})));
    EXPECT_EQ(estado.margem_oculta_col1, c.col1);
    EXPECT_EQ(estado.margem_oculta_col2, c.col2);
    EXPECT_EQ(estado.margem_oculta_topo, c.topo);
  }
}

// Unlike the hidden margins, a 0 here takes the default: msTag=0 gives 10, mgColuna1=0 gives 5 and
// mgColuna2Picto=0 gives 70. On a bad value the error names the first offending key and every
// margin stays at its default. The 12000 twips width is 12000 / 1440 × 25.4 = 211.67 mm, and 8000
// twips is 141.11 mm.
TEST_F(SmallRun, TagMargins) {
  const struct {
    const char* ini;
    float sup, picto, col1, col2, col1p, col2p;
    const char* erro;
  } cases[] = {
      {nullptr, 10, 30, 5, 45, 25, 70, ""},
      {"[MargemSuperiorTag]\r\nmsTag=0\r\nmsPictograma=28,5\r\nmgColuna1=0\r\nmgColuna2=50\r\n"
       "mgColuna1Picto=20\r\nmgColuna2Picto=0\r\n",
       10, 28.5f, 5, 50, 20, 70, ""},
      // Keys missing or blank take their defaults, whatever the last run read.
      {"[MargemSuperiorTag]\r\nmsTag=\r\nmgColuna2= \r\n", 10, 30, 5, 45, 25, 70, ""},
      {"[AlturaTag]\r\nalturatag=\r\n", 10, 30, 5, 45, 25, 70, ""},
      // A key that gives no number is named: the run prints nothing.
      {"[MargemSuperiorTag]\r\nmgColuna2=abc\r\nmgColuna2Picto=1,2,3\r\n", 10, 30, 5, 45, 25, 70,
       "Margem inválida em Torvane.ini: mgColuna2=abc"},
      // On the run's 12000 x 8000 twips page: a column from -40 mm to
      // 211,67 mm, a top from -55 mm to 141,11 mm, both ends left out.
      {"[MargemSuperiorTag]\r\nmsTag=141,1\r\nmsPictograma=-54,99\r\nmgColuna1=-39,99\r\n"
       "mgColuna2=211,66\r\n",
       141.1f, -54.99f, -39.99f, 211.66f, 25, 70, ""},
      {"[MargemSuperiorTag]\r\nmsTag=141,11\r\n", 10, 30, 5, 45, 25, 70,
       "Margem fora do papel em Torvane.ini: msTag=141,11 (aceitas acima de -55 e abaixo de "
       "141,11 mm)"},
      {"[MargemSuperiorTag]\r\nmgColuna1Picto=-40\r\n", 10, 30, 5, 45, 25, 70,
       "Margem fora do papel em Torvane.ini: mgColuna1Picto=-40 (aceitas acima de -40 e abaixo de "
       "211,67 mm)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    QFile::remove(folder.file("Torvane.ini"));
    if (c.ini) folder.write("Torvane.ini", c.ini);
    // Starting each case from the previous case's result proves that defaults are restored rather
    // than carried over.
    PrintState e = estado;  // the values the previous case left
    EXPECT_EQ(carrega_margens_tag(folder.file("Torvane.ini"), e, {12000, 8000}),
              QString::fromUtf8(c.erro));
    estado = e;
    EXPECT_EQ(e.margem_sup_tag, c.sup);
    EXPECT_EQ(e.margem_sup_picto, c.picto);
    EXPECT_EQ(e.margem_col1_tag, c.col1);
    EXPECT_EQ(e.margem_col2_tag, c.col2);
    EXPECT_EQ(e.margem_col1_picto, c.col1p);
    EXPECT_EQ(e.margem_col2_picto, c.col2p);
  }
}

// A missing or blank height gives 8000, blanks around a value are trimmed, and 3118 to 32767 are
// accepted inclusive. Commas, letters, negatives and values outside that range are refused with
// one dialog, nothing on the label printer, and Zebra still current.
TEST_F(SmallRun, TagPageHeightOrARefusalBeforeThePrinterIsTouched) {
  const struct {
    const char* ini;  // nullptr: no settings file
    int altura;       // 0: refused
  } cases[] = {
      {nullptr, 8000},
      {"[AlturaTag]\r\nalturatag=\r\n", 8000},
      {"[AlturaTag]\r\nalturatag= 9000 \r\n", 9000},
      {"[AlturaTag]\r\nalturatag=3118\r\n", 3118},
      {"[AlturaTag]\r\nalturatag=32767\r\n", 32767},
      {"[AlturaTag]\r\nalturatag=alto\r\n", 0},
      {"[AlturaTag]\r\nalturatag=80000\r\n", 0},  // a page 1.41 m long
      {"[AlturaTag]\r\nalturatag=1\r\n", 0},      // a page no tag fits on
      {"[AlturaTag]\r\nalturatag=3117\r\n", 0},
      {"[AlturaTag]\r\nalturatag=8000,5\r\n", 0},
      {"[AlturaTag]\r\nalturatag=2147483647\r\n", 0},
      {"[AlturaTag]\r\nalturatag=-8000\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    QFile::remove(folder.file("Torvane.ini"));
    if (c.ini) folder.write("Torvane.ini", c.ini);
    // The recording surface outlives each case, so its operations are cleared before the next run.
    if (printers.surface("Argox")) argox().ops.clear();
    dialogs.shown.clear();
    printers.select("Zebra");
    const bool printed = tag(item({{"34", "1"}}));
    if (c.altura == 0) {
      // Cuts the raw value out of the settings text for the expected message; "alturatag=alto\r\n"
      // gives "alto".
      const QString valor =
          QString::fromUtf8(c.ini).section('=', 1).section('\r', 0, 0).trimmed();
      EXPECT_FALSE(printed);
      EXPECT_EQ(dialogs.texts(),
                QStringList{QString::fromUtf8("Altura da tag inválida: %1 (de 3118 a 32767 twips)")
                                .arg(valor)});
      EXPECT_TRUE(!printers.surface("Argox") || argox().ops.empty());
      EXPECT_EQ(printers.current_printer(), "Zebra");
      continue;
    }
    EXPECT_TRUE(printed);
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_FALSE(of(PrintOp::BeginPage).empty());
    EXPECT_EQ(of(PrintOp::BeginPage)[0].page_w_twips, 12000);
    EXPECT_EQ(of(PrintOp::BeginPage)[0].page_h_twips, c.altura);
  }
}

// Sizes 34 and 35 with one pair each give four tags, two per page on pages 2 and 3, at the default
// tag columns 5 and 45. Size 36 with 0 pairs adds none.
TEST_F(SmallRun, TagRunHeaderThenTagsOnTheTagPage) {
  folder.write("Torvane.ini", "[AlturaTag]\r\nalturatag=9000\r\n");
  ASSERT_TRUE(tag(item({{"34", "1"}, {"36", "0"}, {"35", "1"}}), true));
  const auto texts = of(PrintOp::Text);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "Pedido: 4521");
  EXPECT_EQ(texts[1].text, "LOJAS ACME");
  EXPECT_NEAR(texts[2].x, 45, 1e-4);
  using P = std::pair<int, double>;
  EXPECT_EQ(referencias("234", 28), (std::vector<P>{{2, 5}, {2, 45}, {3, 5}, {3, 45}}));
  const auto pages = of(PrintOp::BeginPage);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].page_w_twips, 12000);
  // The tag pages take the height 9000 from alturatag, while the width stays 12000.
  EXPECT_EQ(pages[1].page_h_twips, 9000);
  EXPECT_EQ(estado.letra_bandeira, "");  // the tag run takes none
}

// Only the quantity, price and bar code vary; the other fields are fixed, with blanks around the
// colour and description.
ItemAcessorioJanela acessorio_item(QString pares, QString preco, QString ean = "7891234567895") {
  return {"ACE0123", " PRETO ", " CINTO ", ean, pares, preco, "B", "23", "P"};
}

// Each bad value of a field stops the accessory run before its document
// starts, with the message that names it.
class AccessoryRefused : public SmallRun {
 protected:
  // The run must fail with exactly this message, and verifica_acessorio must return the same text
  // on its own.
  void recusado(const ItemAcessorioJanela& i, const char* erro) {
    dialogs.shown.clear();
    EXPECT_FALSE(acessorio(i));
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(erro)});
    EXPECT_EQ(verifica_acessorio(i), QString::fromUtf8(erro));
    // Nothing printed: the printer was not even made current.
    EXPECT_EQ(printers.surface("Argox"), nullptr);
    EXPECT_EQ(printers.current_printer(), "Zebra");
  }
};

// An empty code is refused by the same message, which then ends in nothing.
TEST_F(AccessoryRefused, CodeThatIsNoEan13) {
  const struct {
    const char *ean, *erro;
  } cases[] = {
      {"7891234567890", "O código de barras do item não é um EAN-13 válido: 7891234567890"},
      {"", "O código de barras do item não é um EAN-13 válido: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ean);
    recusado(acessorio_item("3", "1,00", c.ean), c.erro);
  }
}

// "2,5" is refused rather than rounded, so a fractional count never becomes a whole number of
// labels.
TEST_F(AccessoryRefused, QuantityThatIsNoWholeNumberOfLabelsFromOne) {
  const struct {
    const char *pares, *erro;
  } cases[] = {
      {"0", "Quantidade inválida: 0"},         {"-5", "Quantidade inválida: -5"},
      {"0,4", "Quantidade inválida: 0,4"},     {"2,5", "Quantidade inválida: 2,5"},
      {"", "Quantidade inválida: "},           {"40000", "Quantidade inválida: 40000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pares);
    recusado(acessorio_item(c.pares, "1,00"), c.erro);
  }
}

// A period as decimal mark, a price without cents, three decimals, letters and a sign are all
// refused.
TEST_F(AccessoryRefused, PriceTheBoxFrontRefuses) {
  const struct {
    const char *preco, *erro;
  } cases[] = {
      {"12.90", "Preço inválido: 12.90"}, {"999", "Preço inválido: 999"},
      {"1,234", "Preço inválido: 1,234"}, {"abc", "Preço inválido: abc"},
      {"-3,00", "Preço inválido: -3,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preco);
    recusado(acessorio_item("1", c.preco), c.erro);
    // One rule: the box front refuses the same price with the same words.
    EXPECT_EQ(preco_recusado(c.preco), QString::fromUtf8(c.erro));
  }
}

// Blanks around both fields are trimmed: two labels, each with its own "R$", "12," and "90".
TEST_F(SmallRun, AccessoryPriceWithBlanksPrintsItsWholePartAndCents) {
  ASSERT_TRUE(acessorio(acessorio_item(" 2 ", "12,90 ")));
  const auto texts = argox().texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "12,"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "90"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "R$"), 2);
}

// A printer that names a resolution no label can be drawn at stops every
// run and test print before its document starts.
TEST_F(SmallRun, RefusedResolutionStopsEveryRunBeforeItsDocument) {
  const ItemOcultaJanela grade = item({{"34", "1"}});
  // Every run shares the fixture, so the same refusal, empty surface and current printer are
  // checked for the hidden, tag, accessory and hidden test-print runs.
  const std::pair<const char*, std::function<bool()>> runs[] = {
      {"hidden", [&] { return oculta(grade, true); }},
      {"tag", [&] { return tag(grade, true); }},
      {"accessory", [&] { return acessorio(acessorio_item("3", "12,90")); }},
      {"hidden test print",
       [&] {
         Execucao e = execucao(false);
         e.teste = Teste{9000, 1165, {}};
         PecasPequenas p = pecas();
         return imprime_oculta(e, p, grade, planeja_oculta(kLinhas, grade, true));
       }},
  };
  // The fake printer then reports "1dpi", outside the accepted 100 to 2400 dpi.
  printers.refused_resolution = QString("1dpi");
  for (const auto& [what, run] : runs) {
    SCOPED_TRACE(what);
    dialogs.shown.clear();
    EXPECT_FALSE(run());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QString::fromUtf8(
                  "Resolução inválida na impressora \"Argox\": \"1dpi\" (aceitas de 100 a 2400 dpi).")});
    EXPECT_TRUE(argox().ops.empty());
    EXPECT_EQ(printers.current_printer(), "Zebra");
  }
}

TEST_F(SmallRun, AccessoryRunNoHeaderBlankPriceIsNoPriceMarginsStay) {
  // acessorio sets the header flag, yet the first text is the item's own description. Three labels
  // fall two on page 1 and one on page 2, on a 1200 twips page, and the hidden margins are not
  // touched.
  ASSERT_TRUE(acessorio(acessorio_item("3", "  ")));
  EXPECT_EQ(of(PrintOp::Text)[0].text, "CINTO PRETO");  // no header, no price block
  using P = std::pair<int, double>;
  EXPECT_EQ(referencias("123", 34), (std::vector<P>{{1, -1.8}, {1, 43.5}, {2, -1.8}}));
  const auto pages = of(PrintOp::BeginPage);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].page_h_twips, 1200);
  EXPECT_EQ(estado.margem_oculta_col1, 3);
  EXPECT_EQ(estado.margem_oculta_col2, 45);
  // A second run stands in the same place.
  ASSERT_TRUE(acessorio(acessorio_item("1", "12,90")));
  // Operations from both runs accumulate, so back() picks the second run's single label, measured
  // with the 35.4 offset that applies when a price is printed.
  EXPECT_NEAR(referencias("123", 35.4).back().second, -1.8, 1e-4);
  EXPECT_EQ(argox().ops.back().kind, PrintOp::EndDocument);
}

}  // namespace
