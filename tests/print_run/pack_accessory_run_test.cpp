#include <gtest/gtest.h>

#include "labels/box_front/pack_accessory.h"
#include "print_run/pack_accessory_run.h"
#include "support/doubles.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

using namespace print_run;
using labels::shared::PrintState;
using testing_support::FakePrinters;
using testing_support::PrintOp;
using testing_support::ScriptedDialogs;

namespace {

TEST(PackRange, LastBelowFirstOrNoNumberPrintsTheFirstPackAlone) {
  const struct {
    const char *first, *last, *from, *to;
  } cases[] = {
      {"1", "3", "1", "3"}, {"2", "2", "2", "2"}, {"5", "3", "5", "5"},
      {"", "3", "", ""},    {"2", "", "2", "2"},  {"x", "4", "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.last);
    const FaixaPacks f = faixa_de_packs(c.first, c.last);
    EXPECT_EQ(f.volInicial, c.from);
    EXPECT_EQ(f.volFinal, c.to);
  }
}

// The first pack's quantity is the material's first record's; the message
// names that pack, as every other pack's does.
TEST(PackQuantity, AFirstQuantityBlankOrOutsideTheSixteenBitCountIsRefusedNamingItsPack) {
  const QStringList packs = {"1;PALMILHA;MAT-B;UC0001;8", "2;PALMILHA;MAT-B;UC0002;8",
                             "3;CADARCO;MAT-A;UC0003;10", "4;CADARCO;MAT-A;UC0004;10"};
  const struct {
    const char* material;
    QString quantity;
    const char* erro;
  } cases[] = {
      {"MAT-A", "", "Pack 3 sem quantidade"},
      {"MAT-A", " 10 ", ""},
      {"MAT-A", "40000", "Quantidade do pack 3 inválida: 40000"},
      {"MAT-A", " x ", "Quantidade do pack 3 inválida: x"},
      {"MAT-B", "-32769", "Quantidade do pack 1 inválida: -32769"},
      {" MAT-B ", "1e9", "Quantidade do pack 1 inválida: 1e9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.material << " " << c.quantity.toStdString());
    ItemPackJanela item{"CADARCO", c.material, "UC", "20", c.quantity, "B", "1", "4", 4, false, false};
    EXPECT_EQ(verifica_qtepack(packs, item), QString::fromUtf8(c.erro));
  }
}

TEST(PackCodes, ACodeTheStandingBarcodeCannotCarryIsRefusedNamingPackAndCode) {
  const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The paste may take up to 1 mm more for whole dots: 43 mm hold 343 dots at
  // 203 dpi, so 25 set-B characters (11 x 25 + 58 = 333 pixels) print one dot
  // a module and 26 (344) do not; at 300 dpi 40 (498 of 507) do, 41 not.
  const struct {
    int dpi;
    QString code;
    const char* erro;  // with %1 for the code
  } cases[] = {
      {203, letters.left(25), ""},
      {203, letters.left(26), "Código UC do pack 2 longo demais para a etiqueta: %1"},
      {300, letters.left(40), ""},
      {300, letters.left(41), "Código UC do pack 2 longo demais para a etiqueta: %1"},
      {203, "UC" + QString(40, '7'), ""},  // a final digit run goes two digits a character
      {203, QString::fromUtf8("UCÇ002"), "Código UC do pack 2 com caractere inválido: %1"},
      {203, "UC	002", "Código UC do pack 2 com caractere inválido: %1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " " << c.code.toStdString());
    FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
    printers.dpi = c.dpi;
    ScriptedDialogs dialogs;
    Execucao e{printers, dialogs, "", "Argox", "Zebra", false, "1800", QString("SIRAVEL")};
    // Pack 4, another material, is never printed: its code is not looked at.
    const QStringList packs = {"1;CADARCO;MAT-A;UC0001;10", "2;CADARCO;MAT-A;" + c.code + ";10",
                               "3;CADARCO;MAT-A;UC0003;5", "4;PALMILHA;MAT-B;UCÇ;8"};
    ItemPackJanela item{"CADARCO", "MAT-A", "UC0001", "25", "10", "B", "1", "4", 4, false, false};
    const QString erro = *c.erro ? QString::fromUtf8(c.erro).arg(c.code) : QString();
    EXPECT_EQ(verifica_codigos_uc(e, packs, item), erro);
    // A run without a first pack's quantity prints no pack: nothing to refuse.
    item.txtqtepack = " ";
    EXPECT_EQ(verifica_codigos_uc(e, packs, item), "");
  }
}

// A pack without a UC code would print no barcode: the run is refused
// before anything prints, naming the pack, whatever the printer; a pack
// that is not printed is not looked at.
TEST(PackCodes, ABlankCodeIsRefusedNamingThePack) {
  const struct {
    const char* printer;  // the job's; "Nenhuma" is not installed
    const char* first;
    const char* last;
    const char* erro;
  } cases[] = {
      {"Argox", "1", "3", "Pack 2 sem código UC"},
      {"Nenhuma", "1", "3", "Pack 2 sem código UC"},
      {"Argox", "2", "2", "Pack 2 sem código UC"},
      {"Argox", "3", "3", ""},
      {"Argox", "1", "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.printer << " " << c.first << ".." << c.last);
    FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
    ScriptedDialogs dialogs;
    Execucao e{printers, dialogs, "", c.printer, "Zebra", false, "1800", QString("SIRAVEL")};
    const QStringList packs = {"1;CADARCO;MAT-A;UC0001;10", "2;CADARCO;MAT-A;  ;10",
                               "3;CADARCO;MAT-A;UC0003;5", "4;PALMILHA;MAT-B;;8"};
    ItemPackJanela item{"CADARCO", "MAT-A", "UC0001", "25", "10", "B", c.first, c.last, 4, false, false};
    EXPECT_EQ(verifica_codigos_uc(e, packs, item), QString::fromUtf8(c.erro));
  }
}

// Every pack the run would print has its quantity checked as the first
// pack's is, and above 0; a pack that is not printed is not looked at.
TEST(PackQuantity, EveryPrintedPackNeedsAPositiveSixteenBitQuantity) {
  const struct {
    QString quantity;  // of pack 2
    const char* first;
    const char* last;
    const char* erro;  // empty: the run may go on
  } cases[] = {
      {"10", "1", "3", ""},
      {"abc", "1", "3", "Quantidade do pack 2 inválida: abc"},
      {"-5", "1", "3", "Quantidade do pack 2 inválida: -5"},
      {"0", "1", "3", "Quantidade do pack 2 inválida: 0"},
      {"0,4", "1", "3", "Quantidade do pack 2 inválida: 0,4"},  // rounds to 0
      {"40000", "2", "2", "Quantidade do pack 2 inválida: 40000"},
      {"1,5", "1", "3", ""},  // 2, as the first pack's rule reads it
      {"abc", "3", "3", ""},  // pack 2 not printed
      {"abc", "3", "1", ""},  // last below the first: pack 3 alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quantity.toStdString() << " in " << c.first << ".." << c.last);
    FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
    ScriptedDialogs dialogs;
    Execucao e{printers, dialogs, "", "Argox", "Zebra", false, "1800", QString("SIRAVEL")};
    // Pack 4, another material, has no quantity either: it prints nothing.
    const QStringList packs = {"1;CADARCO;MAT-A;UC0001;10", "2;CADARCO;MAT-A;UC0002;" + c.quantity,
                               "3;CADARCO;MAT-A;UC0003;5", "4;PALMILHA;MAT-B;UC0004;x"};
    ItemPackJanela item{"CADARCO", "MAT-A", "UC0001", "25", "10", "B", c.first, c.last, 4, false, false};
    EXPECT_EQ(verifica_codigos_uc(e, packs, item), QString::fromUtf8(c.erro));
  }
}

const QStringList kPacks = {"1;CADARCO PRETO;MAT-A;UC0001;10", "2;CADARCO PRETO;MAT-A;UC0002;10",
                            "3;CADARCO PRETO;MAT-A;UC0003;5", "4;PALMILHA;MAT-B;UC0004;8"};

class PackRun : public ::testing::Test {
 protected:
  PackRun() { logo.fill(Qt::black); }

  bool imprime(bool cabecalho = false) {
    Execucao e{printers, dialogs, folder.file("Torvane.ini"), "Argox", "Zebra",
               cabecalho, "1800", QString("SIRAVEL")};
    PecasPack pecas{estado, fonte, surfaces, logo, logo, packs, uc, qte, x1, x2, y1, p190,
                    p190a,  max,   folder.path()};
    return imprime_pack_acessorio(e, pecas, item);
  }
  testing_support::RecordingPrinter& argox() { return *printers.surface("Argox"); }
  // (page, x, y) of each label, by its "PACK: " line at (X+1, Y+30).
  std::vector<std::tuple<int, double, double>> etiquetas() {
    std::vector<std::tuple<int, double, double>> out;
    for (const PrintOp& op : argox().of_kind(PrintOp::Text))
      if (op.text.startsWith("PACK: ")) out.emplace_back(op.page, op.x - 1, op.y - 30);
    return out;
  }

  testing_support::TempFolder folder;
  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ScriptedDialogs dialogs;
  PrintState estado;
  QString fonte = "Franklin Gothic Semilight";
  labels::box_front::PackAccessorySurfaces surfaces;
  QImage logo{60, 10, QImage::Format_RGB32};
  QStringList packs = kPacks;
  QString uc = "UC0001", qte = "10", x1, x2, y1, p190 = "290", p190a = "620", max = "25";
  ItemPackJanela item{"CADARCO PRETO", "MAT-A", "UC0001", "25", "10", "B", "1", "3", 4,
                      false,           false};
};

TEST_F(PackRun, OneLabelPerPackTwoAcrossWithThePackMargins) {
  // The box-front keys are not the pack's.
  folder.write("Torvane.ini",
               "[MargemOcultaZebra]\r\nMx4045_1=7\r\nMx4045_2=47\r\nMx4045=5\r\n"
               "Mx4045_1a=1,5\r\nMx4045_2a=2,2\r\n");
  ASSERT_TRUE(imprime());
  using E = std::tuple<int, double, double>;
  const auto e = etiquetas();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(std::get<0>(e[0]), 1);
  EXPECT_NEAR(std::get<1>(e[0]), 1.5, 1e-4);
  EXPECT_NEAR(std::get<2>(e[0]), 3, 1e-4);  // Mx4045a missing: 3
  EXPECT_EQ(std::get<0>(e[1]), 1);
  EXPECT_NEAR(std::get<1>(e[1]), 2.2, 1e-4);
  EXPECT_EQ(std::get<0>(e[2]), 2);
  EXPECT_NEAR(std::get<1>(e[2]), 1.5, 1e-4);
  EXPECT_EQ(argox().of_kind(PrintOp::BeginPage).size(), 2u);
  EXPECT_EQ(argox().of_kind(PrintOp::BeginPage)[0].page_w_twips, 9000);
  EXPECT_EQ(argox().of_kind(PrintOp::BeginPage)[0].page_h_twips, 2660);
  EXPECT_EQ(argox().ops.back().kind, PrintOp::EndDocument);
  EXPECT_EQ(estado.coluna_atual, 2);
  EXPECT_EQ(estado.letra_bandeira, "S");
  EXPECT_EQ(fonte, "Calibri");
  EXPECT_EQ(uc, "UC0003");  // the last pack looked up
  EXPECT_EQ(printers.current_printer(), "Zebra");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(PackRun, HeaderPageThenPacksFromColumnOne) {
  estado.coluna_atual = 2;
  item.cmb_vol11 = "2";
  item.cmb_vol22 = "2";
  ASSERT_TRUE(imprime(true));
  const auto texts = argox().of_kind(PrintOp::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "Pedido: ");
  const auto e = etiquetas();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(std::get<0>(e[0]), 2);
  EXPECT_NEAR(std::get<1>(e[0]), 0, 1e-4);  // no settings file: 0, 40, 3
}

TEST_F(PackRun, BlankPackQuantityPrintsOnlyTheHeader) {
  item.txtqtepack = " ";
  ASSERT_TRUE(imprime(true));
  EXPECT_EQ(argox().of_kind(PrintOp::BeginPage).size(), 1u);
  EXPECT_TRUE(etiquetas().empty());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PackRun, FirstPackAboveTheLastPrintsTheFirstAlone) {
  item.cmb_vol11 = "3";
  item.cmb_vol22 = "1";
  ASSERT_TRUE(imprime());
  ASSERT_EQ(etiquetas().size(), 1u);
  EXPECT_EQ(uc, "UC0003");
}

// A description the labels cannot hold whole, even condensed, stops the run
// before anything prints, the header included, naming the material; one
// that fits condensed prints. Only a run that would print a pack label is
// stopped. The recorder's 9 pt bold is 1.5875 mm a character.
TEST_F(PackRun, DescriptionTooLongForTheLabelStopsTheRunBeforeItStarts) {
  const QString nine_lines = "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEE FFFFFFFFFF "
                             "GGGGGGGGGG HHHHHHHHHH IIIIIIIIII";
  const struct {
    const char* what;
    QString descricao;
    bool chklog;
    QString txtmax;
    const char* first;
    const char* last;
    bool refused;
  } cases[] = {
      {"five lines at 25 mm, condensed into four",
       QString::fromUtf8("MEIA CANO ALTO ESPORTIVA COMPRESSÃO GRADUADA TAMANHO ÚNICO"), false, "25", "1", "3",
       false},
      {"nine lines at 25 mm", nine_lines, false, "60", "1", "3", true},
      {"nine lines at the option's 60 mm: three", nine_lines, true, "60", "1", "3", false},
      {"nine lines, no pack of the material in the range", nine_lines, false, "25", "4", "4", false},
      // 9 pt bold is 1.5875 mm a character: 60 % brings 26, the blank
      // included, to 25 mm.
      {"a word of 25 characters, condensed", "CADARCO " + QString(25, 'E'), false, "25", "1", "3",
       false},
      {"a word of 26 characters", "CADARCO " + QString(26, 'E'), false, "25", "1", "3", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (testing_support::RecordingPrinter* s = printers.surface("Argox")) s->ops.clear();
    dialogs.shown.clear();
    item.txtdescricaopack = c.descricao;
    item.chklog = c.chklog;
    max = c.txtmax;
    item.cmb_vol11 = c.first;
    item.cmb_vol22 = c.last;
    packs = kPacks;
    for (QString& record : packs) record.replace("CADARCO PRETO", c.descricao);
    EXPECT_EQ(imprime(true), !c.refused);
    if (c.refused) {
      EXPECT_EQ(dialogs.texts(),
                QStringList{QString::fromUtf8("Descrição longa demais para a etiqueta do material MAT-A.")});
      EXPECT_EQ(dialogs.shown[0].icon, platform::MessageIcon::Exclamation);
      EXPECT_TRUE(argox().of_kind(PrintOp::BeginPage).empty());
      EXPECT_TRUE(argox().of_kind(PrintOp::EndDocument).empty());
    } else {
      EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
      EXPECT_EQ(argox().ops.back().kind, PrintOp::EndDocument);
    }
    EXPECT_EQ(printers.current_printer(), "Zebra");
  }
}

}  // namespace
