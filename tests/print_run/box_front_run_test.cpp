/*
 * Tests the box-front run in two stages. planeja_frente turns a window item and the order's grid
 * records into a plan: the sizes to print, their codes, the price and an error text.
 * imprime_frente then prints that plan on fake printers, and the tests inspect the operations
 * those printers record. The plan tests check which sizes print, how many labels each gets, and
 * which code, count or price problems stop the run before anything prints. The fixture tests check
 * label pages and positions, margins read from the settings file, the header page, and the state a
 * run writes back into the fixture's fields.
 */
#include <gtest/gtest.h>

#include <map>

#include "labels/box_front/box_front_pictures.h"
#include "print_run/box_front_run.h"
#include "print_run/print_command.h"
#include "grid_records.h"
#include "support/doubles.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

using namespace print_run;
using labels::shared::PrintState;
using grid_records::kLinhas;
using grid_records::registro;
using testing_support::FakePrinters;
using testing_support::PrintOp;
using testing_support::RecordingPrinter;
using testing_support::ScriptedDialogs;

namespace {

// Builds an item with fixed code, colour, description, week and banner. The map fills size and
// pair slots from index 0 in the map's key order, so {"34","35"} land in slots 0 and 1. An empty
// map sets no slot, for tests that fill slots themselves.
ItemFrenteJanela item(std::map<QString, QString> pares, QString preco = "59,90") {
  ItemFrenteJanela i;
  i.txtcodigo = "ABC1234";
  i.txtcor = "PRETO";
  i.txtdescricao = "BOTA";
  i.txtpreco = preco;
  i.txtsemana = "12/14";
  i.txtbandeira = "A";
  int j = 0;
  for (const auto& [tamanho, n] : pares) {
    i.tamanhos[j] = tamanho;
    i.pares[j] = n;
    ++j;
  }
  return i;
}

TEST(BoxFrontPlan, SizesWithPairsInGridOrderOneLabelPerPair) {
  ItemFrenteJanela i = item({});
  // Slot 1 (size 35) gets no pairs and 36's count is padded with blanks, so the plan must trim
  // counts and skip sizes without pairs.
  i.tamanhos = {"34", "35", "36", "37", "", "", "", "", "", "", "", "", "", ""};
  i.pares[0] = "3";
  i.pares[2] = " 2 ";
  i.pares[3] = "5";  // no EAN in the order: skipped silently
  const PlanoFrente p = planeja_frente(kLinhas, i);
  EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
  ASSERT_EQ(p.tamanhos.size(), 2u);
  EXPECT_EQ(p.tamanhos[0].tamanho, "34");
  // Size 34's record holds 12 digits; the plan hands back 13, with the check digit added.
  EXPECT_EQ(p.tamanhos[0].lblbarra, "7891234567895");
  EXPECT_EQ(p.tamanhos[0].lblmaster, "ABC1234034");
  EXPECT_EQ(p.tamanhos[0].qte, 3);
  EXPECT_EQ(p.tamanhos[1].tamanho, "36");
  EXPECT_EQ(p.tamanhos[1].qte, 2);
  // The window shows the codes of the last size looked up.
  EXPECT_EQ(p.lblbarra, "");
  // Size 37 is the last size looked up even though it has no EAN and prints nothing. That is why
  // the bar code here is blank while the master code is 37's.
  EXPECT_EQ(p.lblmaster, "ABC1234037");
  EXPECT_TRUE(p.consultou);
}

TEST(BoxFrontPlan, ACodeProblemStopsTheRunBeforeAnythingIsPrinted) {
  const struct {
    const char* tamanho;
    const char* pares;
    const char* erro;
  } cases[] = {
      {"39", "1", "O código de barras do tamanho 39 não é um EAN-13 válido: 7891234567940"},
      {"40", "1", "O código de barras do tamanho 40 não é um EAN-13 válido: 789123456X957"},
      {"35", "40000", "Quantidade inválida no tamanho 35: 40000"},
      {"35", "x", "Quantidade inválida no tamanho 35: x"},
      // The totals count no part of a pair, so the labels must not either.
      {"35", "1,5", "Quantidade inválida no tamanho 35: 1,5"},
      {"35", " 0,4 ", "Quantidade inválida no tamanho 35: 0,4"},
      {"37", "1,5", "Quantidade inválida no tamanho 37: 1,5"},
      // No count of pairs is below nothing: a sign typed by mistake is not skipped.
      {"35", "-3", "Quantidade inválida no tamanho 35: -3"},
      {"35", " -1 ", "Quantidade inválida no tamanho 35: -1"},
      {"39", "-2", "Quantidade inválida no tamanho 39: -2"},
      {"37", "-3", "Quantidade inválida no tamanho 37: -3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tamanho) + " " + c.pares);
    // Each case puts a good size 34 before one bad size, so the run is refused even after a valid
    // size. Size 37 with a bad count is refused even though it has no EAN, so counts are checked
    // before the missing EAN would skip the size. Messages quote the count trimmed, as " -1 "
    // shows.
    const PlanoFrente p = planeja_frente(kLinhas, item({{"34", "2"}, {c.tamanho, c.pares}}));
    EXPECT_EQ(p.erro, QString::fromUtf8(c.erro));
  }
}

TEST(BoxFrontPlan, ASizeWithoutPairsPrintsNothingAndTheRunGoesOn) {
  // "0", a padded zero and "-0" all mean no pairs. Size 39, whose EAN is malformed, is then never
  // checked, so only 35 stays in the plan.
  for (const char* pares : {"0", " 0 ", "-0"}) {
    SCOPED_TRACE(pares);
    // Size 39's EAN is wrong, but none of its labels would be printed.
    const PlanoFrente p =
        planeja_frente(kLinhas, item({{"34", pares}, {"35", "2"}, {"39", pares}}));
    EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    ASSERT_EQ(p.tamanhos.size(), 1u);
    EXPECT_EQ(p.tamanhos[0].tamanho, "35");
    EXPECT_EQ(p.tamanhos[0].qte, 2);
  }
}

// Negative counts on every size give an error and an empty plan, not a plan that succeeds with
// nothing to print.
TEST(BoxFrontPlan, EverySizeNegativeIsRefusedNotAnEmptyRun) {
  const PlanoFrente p = planeja_frente(kLinhas, item({{"34", "-3"}, {"35", "-1"}}));
  EXPECT_EQ(p.erro, QString::fromUtf8("Quantidade inválida no tamanho 34: -3"));
  EXPECT_TRUE(p.tamanhos.empty());
}

// With the third argument true, counts are not read as numbers. The plan takes the first slot with
// a non-blank count whose record has an EAN and gives it two labels. In the fourth case, 34 is
// blank and 37 has no EAN, so 36 is chosen.
TEST(BoxFrontPlan, ATestPrintTakesTheFirstFilledSizeWithACodeAsTwoLabels) {
  const struct {
    std::vector<std::pair<QString, QString>> grid;
    const char* printed;  // "" : none
  } cases[] = {
      {{{"34", "0"}, {"35", "3"}}, "34"},  // 0 pairs is a filled box
      {{{"34", "-1"}, {"35", "3"}}, "34"},
      {{{"34", "x"}}, "34"},  // the test prints two labels, whatever the box holds
      {{{"34", " "}, {"37", "1"}, {"36", "0"}}, "36"},  // blank, then no EAN
      {{{"37", "4"}}, ""},
  };
  for (const auto& c : cases) {
    ItemFrenteJanela i = item({});
    for (size_t j = 0; j < c.grid.size(); ++j) {
      i.tamanhos[j] = c.grid[j].first;
      i.pares[j] = c.grid[j].second;
    }
    const PlanoFrente p = planeja_frente(kLinhas, i, true);
    EXPECT_TRUE(p.erro.isEmpty()) << p.erro.toStdString();
    // An empty expected size marks the case where no slot qualifies: no sizes, and still no error.
    if (*c.printed == 0) {
      EXPECT_TRUE(p.tamanhos.empty());
      continue;
    }
    ASSERT_EQ(p.tamanhos.size(), 1u) << c.printed;
    EXPECT_EQ(p.tamanhos[0].tamanho, c.printed);
    EXPECT_EQ(p.tamanhos[0].qte, 2);
  }
}

TEST(BoxFrontPlan, AnEanWithoutMasterCodeStopsWithTheSupportMessage) {
  // The item code is read from the master code, so only a blank item code
  // can meet a record without one.
  ItemFrenteJanela i = item({{"38", "1"}});
  i.txtcodigo = "";
  const PlanoFrente p = planeja_frente(kLinhas, i);
  // The message ends in a space, and the comparison requires it.
  EXPECT_EQ(p.erro, QString::fromUtf8("Erro - 1012 - Código Master - Contate Suporte "));
  EXPECT_TRUE(p.tamanhos.empty());
}

// A price that is blank, or trims to 0,00, is kept as "0,00" and picks the layout without price.
// Any other price is trimmed and picks the priced layout. Those without a comma, with an empty
// part before it, or without exactly two digits after the first comma are refused: "12.90", "15",
// ",90", "12,9", "12,900" and "1,299,90". "1.299,90" passes.
TEST(BoxFrontPlan, PriceChoosesTheLayoutAndAMalformedPriceIsRefused) {
  const struct {
    const char* preco;
    const char* usado;
    bool com_preco;
    bool erro;
  } cases[] = {
      {"12,90", "12,90", true, false},   {" 0,00 ", "0,00", false, false},
      {"", "0,00", false, false},        {"   ", "0,00", false, false},
      {" 159,90 ", "159,90", true, false}, {"12.90", "12.90", true, true},
      {"12,9", "12,9", true, true},      {"R$ 12,90", "R$ 12,90", true, true},
      {",90", ",90", true, true},
      // Split at the first comma as the label does: "1.299," and "90".
      {"1.299,90", "1.299,90", true, false}, {"1,299,90", "1,299,90", true, true},
      {"12,900", "12,900", true, true},      {"15", "15", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preco);
    const PlanoFrente p = planeja_frente(kLinhas, item({{"35", "1"}}, c.preco));
    EXPECT_EQ(p.preco, c.usado);
    EXPECT_EQ(p.com_preco, c.com_preco);
    EXPECT_EQ(!p.erro.isEmpty(), c.erro);
    // The error quotes the price as the plan keeps it, that is, trimmed.
    if (c.erro) EXPECT_EQ(p.erro, QString("Preço inválido: ") + c.usado);
  }
}

// Size 37 has no EAN, so nothing is planned, and here a blank price is not turned into "0,00".
TEST(BoxFrontPlan, BlankPriceStaysBlankWhenNoSizeIsPrinted) {
  const PlanoFrente p = planeja_frente(kLinhas, item({{"37", "2"}}, ""));
  EXPECT_EQ(p.preco, "");
  EXPECT_TRUE(p.tamanhos.empty());
}

// A run on the recording printers with the window's defaults.
class BoxFrontRun : public ::testing::Test {
 protected:
  // Fills the 60 x 10 logo so that the image passed for both logo arguments has defined pixels.
  BoxFrontRun() { logo.fill(Qt::black); }

  // Plans and then prints with the window's defaults: the settings file in the temp folder, Argox
  // chosen and Zebra as default. The plan is kept in the fixture for checks and must come out
  // error-free. estado, fonte and barra go into PecasFrente, and the tests read them back after
  // the run.
  bool imprime(const ItemFrenteJanela& i, bool cabecalho = false) {
    plano = planeja_frente(kLinhas, i);
    EXPECT_TRUE(plano.erro.isEmpty()) << plano.erro.toStdString();
    Execucao e{printers, dialogs, folder.file("Torvane.ini"), impressora, "Zebra",
               cabecalho, "1400050831", QString("TREVIA X")};
    PecasFrente pecas{estado, fonte, 1.1f, surfaces, logo, logo, barra};
    return imprime_frente(e, pecas, i, plano);
  }
  // Dereferences the Argox recording, which exists only once a run has opened it; tests with
  // nothing printed check printers.surfaces first.
  RecordingPrinter& argox() { return *printers.surface("Argox"); }
  // (page, x, y) of each label, by its size line.
  std::vector<std::tuple<int, double, double, QString>> etiquetas() {
    std::vector<std::tuple<int, double, double, QString>> out;
    for (const PrintOp& op : argox().of_kind(PrintOp::Text))
      if (op.font.size_pt == 32) out.emplace_back(op.page, op.x - 1.6, op.y - 31, op.text);
    return out;
  }

  testing_support::TempFolder folder;
  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ScriptedDialogs dialogs;
  QString impressora = "Argox";
  PrintState estado;
  QString fonte = "Estrangelo Edessa";
  labels::box_front::BoxFrontSurfaces surfaces;
  QImage logo{60, 10, QImage::Format_RGB32};
  QString barra;
  PlanoFrente plano;
};

TEST_F(BoxFrontRun, SizesShareRowsInOneStreamAndTheLastHalfRowIsSent) {
  ASSERT_TRUE(imprime(item({{"35", "3"}, {"36", "3"}})));
  using E = std::tuple<int, double, double, QString>;
  // Six labels two across: 35 fills page 1 and the left of page 2, and 36 takes the right of page
  // 2 and all of page 3. A size can therefore start mid-row, and all three rows go into one
  // document.
  EXPECT_EQ(etiquetas(), (std::vector<E>{{1, 0, 3, "35"}, {1, 40, 3, "35"}, {2, 0, 3, "35"},
                                         {2, 40, 3, "36"}, {3, 0, 3, "36"}, {3, 40, 3, "36"}}));
  EXPECT_EQ(argox().of_kind(PrintOp::BeginPage).size(), 3u);
  EXPECT_EQ(argox().ops.back().kind, PrintOp::EndDocument);
  const PrintOp page = argox().of_kind(PrintOp::BeginPage)[0];
  EXPECT_EQ(page.page_w_twips, 9000);
  EXPECT_EQ(page.page_h_twips, 2660);
  // The default printer is current again, the banner letter taken.
  EXPECT_EQ(printers.current_printer(), "Zebra");
  EXPECT_EQ(estado.letra_bandeira, "X");
  EXPECT_EQ(fonte, "Franklin Gothic Semilight");
  // barra is left holding the EAN of the last size printed, 36's.
  EXPECT_EQ(barra, "7891234567918");
  EXPECT_TRUE(dialogs.shown.empty());
}

// The header fills page 1. The first label then goes to page 2 at column x 0, even though the
// state said column 2.
TEST_F(BoxFrontRun, HeaderPageFirstThenLabelsFromColumnOne) {
  estado.coluna_atual = 2;
  ASSERT_TRUE(imprime(item({{"34", "1"}}), true));
  const auto texts = argox().of_kind(PrintOp::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "Pedido: ");
  EXPECT_EQ(texts[0].page, 1);
  ASSERT_EQ(etiquetas().size(), 1u);
  EXPECT_EQ(std::get<0>(etiquetas()[0]), 2);
  EXPECT_EQ(std::get<1>(etiquetas()[0]), 0);
}

// With no file, the margins are 0, 40 and 3 mm. Decimal commas are read, a blank key falls back to
// its default, and a differently named key such as Mx4045_1a is ignored.
TEST_F(BoxFrontRun, MarginsFromTheSettingsFileWithDefaultsForMissingOrBlankKeys) {
  const struct {
    const char* ini;  // nullptr: no settings file
    double col1, col2, topo;
  } cases[] = {
      {nullptr, 0, 40, 3},
      {"[MargemOcultaZebra]\r\nMx4045_1=5\r\nMx4045_2=45\r\nMx4045=2,5\r\n", 5, 45, 2.5},
      {"[MargemOcultaZebra]\r\nMx4045_1=1,5\r\nMx4045_2=\r\nMx4045=  \r\n", 1.5, 40, 3},
      {"[MargemOcultaZebra]\r\nMx4045_1a=9\r\n", 0, 40, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    // Removed first, so a case without a file cannot read the previous case's settings.
    QFile::remove(folder.file("Torvane.ini"));
    if (c.ini) folder.write("Torvane.ini", c.ini);
    ASSERT_TRUE(imprime(item({{"34", "2"}})));
    const auto e = etiquetas();  // the runs add to one recording; the last two are this one's
    ASSERT_GE(e.size(), 2u);
    EXPECT_NEAR(std::get<1>(e[e.size() - 2]), c.col1, 1e-4);
    EXPECT_NEAR(std::get<1>(e[e.size() - 1]), c.col2, 1e-4);
    EXPECT_NEAR(std::get<2>(e.back()), c.topo, 1e-4);
  }
}

// A margin that is no number stops the run before any printer surface is opened. The message names
// the key and value, and Zebra is current again.
TEST_F(BoxFrontRun, AMarginThatIsNoNumberIsNamedAndNothingPrints) {
  folder.write("Torvane.ini", "[MargemOcultaZebra]\r\nMx4045_1=1,5\r\nMx4045=abc\r\n");
  EXPECT_FALSE(imprime(item({{"34", "2"}})));
  EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8("Margem inválida em Torvane.ini: Mx4045=abc")});
  EXPECT_TRUE(printers.surfaces.empty());
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

// A chosen printer not among the installed ones gets exactly one message and no surface.
TEST_F(BoxFrontRun, ChosenPrinterNotInstalledIsReportedAndNothingPrints) {
  impressora = "Datamax";
  EXPECT_FALSE(imprime(item({{"34", "2"}})));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("A impressora \"Datamax\" não está instalada."));
  EXPECT_TRUE(printers.surfaces.empty());
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

// A blank count may not even open a surface. With a header requested, the run still prints exactly
// the header page and no size line.
TEST_F(BoxFrontRun, NoPairsPrintsNothingButTheHeader) {
  ASSERT_TRUE(imprime(item({{"34", ""}})));
  EXPECT_TRUE(printers.surfaces.empty() || argox().ops.empty());

  ASSERT_TRUE(imprime(item({{"34", " "}}), true));
  EXPECT_EQ(argox().of_kind(PrintOp::BeginPage).size(), 1u);
  EXPECT_TRUE(etiquetas().empty());
}

TEST_F(BoxFrontRun, ZeroPriceTakesTheLayoutWithoutPrice) {
  ASSERT_TRUE(imprime(item({{"34", "1"}}, "")));
  EXPECT_FALSE(plano.com_preco);
  // The no-price label pastes its size as a picture instead of a 32 pt line.
  EXPECT_TRUE(etiquetas().empty());
  EXPECT_FALSE(argox().of_kind(PrintOp::Picture).empty());
}

}  // namespace
