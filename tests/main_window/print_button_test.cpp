/*
 * Presses the print button on loaded orders and inspects what reached the recording printers, the
 * dialogs shown and the window fields left behind. Each test loads an order through the fixture,
 * presses the button, and reads the text, page and picture operations recorded for the chosen
 * printer. A null recording is read as nothing printed there. The cases cover labels per size and
 * per pack, the page size of each label stock, both file encodings, and the refusals, which must
 * name their cause before any page starts. Most cases also check that the default printer is
 * current again afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "settings/settings_file.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::PrintOp;
using testing_support::WindowFixture;

namespace {

class PrintButton : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::prepare_program_folder(f.folder,
                                            {{"frente_impressao.txt", "2000 FRENTE.txt"},
                                             {"frente.txt", "1400050831 FRENTE.txt"},
                                             {"pack_acessorio.txt", "1800 PACK ACESSORIO.txt"},
                                             {"oculta_impressao.txt", "2100 FRENTE.txt"},
                                             {"tag_impressao.txt", "2200 FRENTE.txt"},
                                             {"acessorio_impressao.txt", "1900 ACESSORIO.txt"},
                                             {"calcado_cp1252.txt", "3100 FRENTE.txt"},
                                             {"calcado_utf8.txt", "3200 FRENTE.txt"}});
    f.start();
    f.show();
    // Chooses the non-default printer in the window, so each run should print there and then hand
    // back the default.
    w().CMBPRINTER->setCurrentText("Argox");
  }
  FrmPadrao& w() { return *f.window; }
  void load(const QString& number, int item = 0, const QString& type = "Frente de Caixa") {
    f.load_order(number, item, type);
  }
  void press() {
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
  }
  // The tests read a null result here as nothing printed on the chosen printer.
  testing_support::RecordingPrinter* argox() { return f.printers.surface("Argox"); }
  // The size line of each priced label, in print order.
  QStringList sizes() {
    QStringList out;
    if (!argox()) return out;
    for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
      if (op.font.size_pt == 32) out << op.text;
    return out;
  }
  WindowFixture f;
};

TEST_F(PrintButton, PrintsOneLabelPerPairOnTheChosenPrinterThenTheDefaultIsCurrent) {
  load("2000");
  ASSERT_EQ(w().txtcodigo->text(), "ABC1234");
  press();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  // Two labels of size 34, three of 35 and one of 36 make six labels on three pages, two to a
  // page, and the document is ended.
  EXPECT_EQ(sizes(), (QStringList{"34", "34", "35", "35", "35", "36"}));
  EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 3u);
  EXPECT_EQ(argox()->ops.back().kind, PrintOp::EndDocument);
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
  // After the run, the barcode fields hold the values of the last label printed, the one of size
  // 36.
  EXPECT_EQ(w().lblbarra->text(), "7891000000366");
  EXPECT_EQ(w().lblmaster->text(), "ABC1234036");
  EXPECT_EQ(w().txtbarra->text(), "7891000000366");
  EXPECT_EQ(w().estado.letra_bandeira, "X");
}

// Older exports write Windows-1252, newer ones UTF-8: the same order prints
// the same labels, its accented letters as they are.
TEST_F(PrintButton, TheSameOrderInEitherEncodingPrintsTheSameLabels) {
  std::vector<std::vector<PrintOp>> runs;
  for (const char* number : {"3100", "3200"}) {
    SCOPED_TRACE(number);
    load(number);
    ASSERT_EQ(w().txtdescricao->text(), QString::fromUtf8("CALÇADO CONFORTÁVEL"));
    press();
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    ASSERT_NE(argox(), nullptr);
    runs.push_back(argox()->ops);
    argox()->ops.clear();
  }
  // The two runs must match operation by operation in kind, page, text, position and picture.
  ASSERT_EQ(runs[0].size(), runs[1].size());
  QString printed;
  for (size_t i = 0; i < runs[0].size(); ++i) {
    const PrintOp &a = runs[0][i], &b = runs[1][i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.page, b.page) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_DOUBLE_EQ(a.x, b.x) << i;
    EXPECT_DOUBLE_EQ(a.y, b.y) << i;
    EXPECT_EQ(a.picture, b.picture) << i;
    printed += b.text + u'\n';
  }
  for (const char* text : {"CALÇADO", "CONFORTÁVEL", "MARROM CAFÉ"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << "\n" << printed.toStdString();
  EXPECT_FALSE(printed.contains(QChar(0xC3))) << printed.toStdString();  // "Ã" of UTF-8 read as 1252
}

TEST_F(PrintButton, BlankPriceBecomesZeroOnTheWindowAndTakesTheLabelWithoutPrice) {
  load("2000");
  w().txtpreco->setText("  ");
  press();
  // The blank price is written back as 0,00 and no size line prints, since that line belongs only
  // to a priced label; the pictures still print.
  EXPECT_EQ(w().txtpreco->text(), "0,00");
  EXPECT_TRUE(sizes().isEmpty());
  ASSERT_NE(argox(), nullptr);
  EXPECT_FALSE(argox()->of_kind(PrintOp::Picture).empty());
}

TEST_F(PrintButton, PrologueClosesCalibrationDialogsAndSavesThePackPanel) {
  load("2000");
  // Two calibration dialogs are registered with the window, and the press closes only the margins
  // one.
  QWidget margens, tag;
  w().dialogs().add("FrmMargensCxZPL45", &margens);
  w().dialogs().add("FrmCalibraTag", &tag);
  margens.show();
  tag.show();
  w().txtcodigo->setText(" ");
  w().txt190->setText("333");
  press();
  EXPECT_EQ(f.dialogs.texts(), QStringList{QString::fromUtf8("Código Inválido")});
  EXPECT_FALSE(margens.isVisible());
  EXPECT_TRUE(tag.isVisible());
  // The value 333 reaches the PACKACESSORIO section even though the blank code stops the run, so
  // the panel is saved before the code is checked.
  EXPECT_EQ(settings::pega_ini(f.folder.file("Torvane.ini"), "PACKACESSORIO", "P190"), "333");
  EXPECT_EQ(argox(), nullptr);
}

TEST_F(PrintButton, NoToTheColourQuestionPrintsNothing) {
  load("2000");
  w().txtcor->setText("");
  // The queued No answers the missing-colour question, so nothing prints and the default printer
  // is current again.
  f.dialogs.answers = {platform::MessageAnswer::No};
  press();
  EXPECT_EQ(f.dialogs.texts(), QStringList{QString::fromUtf8("O Item está sem COR!, Imprimir mesmo assim")});
  EXPECT_EQ(argox(), nullptr);
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
}

TEST_F(PrintButton, AnInvalidEanRefusesTheWholeRunNamingTheSize) {
  // The order's size 35 carries a 13-digit code whose check digit is wrong.
  load("1400050831");
  ASSERT_EQ(w().Label7[1]->text(), "35");
  // Nothing at all prints, not even the size 34 that comes before the bad code, so every code is
  // checked before the first label.
  press();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8(
                "O código de barras do tamanho 35 não é um EAN-13 válido: 7891234567902")});
  EXPECT_EQ(argox(), nullptr);
}

TEST_F(PrintButton, ChosenPrinterNoLongerInstalledIsReported) {
  load("2000");
  // The printer stays chosen in the window but is gone from the installed list, so the run stops
  // with a message naming it.
  f.printers.names.removeAll("Argox");
  press();
  EXPECT_EQ(f.dialogs.texts(),
            QStringList{QString::fromUtf8("A impressora \"Argox\" não está instalada.")});
  EXPECT_EQ(argox(), nullptr);
}

TEST_F(PrintButton, HiddenTagAndAccessoryOrdersPrintOnTheirStocks) {
  const struct {
    const char* type;
    const char* order;
    const char* digits;  // the first group under each label's bars
    int labels, pages, width_twips, height_twips;
  } cases[] = {
      {"Oculta", "2100", "789300", 8, 4, 9000, 1165},
      {"Tag", "2200", "789400", 6, 3, 12000, 8000},
      {"Acessório", "1900", "789500", 5, 3, 9000, 1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    load(c.order, 0, QString::fromUtf8(c.type));
    // Clearing the recording drops the operations of earlier cases, so only this press is counted.
    if (argox()) argox()->ops.clear();
    press();
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    ASSERT_NE(argox(), nullptr);
    int labels = 0;
    for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) labels += op.text == c.digits;
    EXPECT_EQ(labels, c.labels);
    const auto pages = argox()->of_kind(PrintOp::BeginPage);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    EXPECT_EQ(pages[0].page_w_twips, c.width_twips);
    EXPECT_EQ(pages[0].page_h_twips, c.height_twips);
    EXPECT_EQ(argox()->ops.back().kind, PrintOp::EndDocument);
    EXPECT_EQ(f.printers.current_printer(), "Zebra");
  }
}

TEST_F(PrintButton, AccessoryBlankPriceIsShownAsZeroAndPrintsNoPrice) {
  load("1900", 0, QString::fromUtf8("Acessório"));
  w().txtpreco->setText(" ");
  press();
  EXPECT_EQ(w().txtpreco->text(), "0,00");
  ASSERT_NE(argox(), nullptr);
  // No drawn text is the currency sign, so the label carries no price.
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) EXPECT_NE(op.text, "R$");
}

TEST_F(PrintButton, AccessoryQuantityBeyondTheCountIsRefused) {
  load("1900", 0, QString::fromUtf8("Acessório"));
  w().TXTPARES->setText("40000");
  press();
  EXPECT_EQ(f.dialogs.texts(), QStringList{QString::fromUtf8("Quantidade inválida: 40000")});
  EXPECT_EQ(argox(), nullptr);
}

TEST_F(PrintButton, PackOrderPrintsOneLabelPerPackOfTheMaterial) {
  load("1800", 0, "Pack Acessorio");
  // A pack order hides Frame1; the material MAT-A and the range end of 5 come from the fixture.
  ASSERT_TRUE(w().Frame1->isHidden());
  ASSERT_EQ(w().txtcodigomaterial->text(), "MAT-A");
  ASSERT_EQ(w().cmb_vol22->currentText(), "5");
  press();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  ASSERT_NE(argox(), nullptr);
  QStringList packs;
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
    if (op.text.startsWith("PACK: ")) packs << op.text;
  // Three packs print their counts, 10, 10 and 5, across two pages.
  EXPECT_EQ(packs, (QStringList{"PACK: 10", "PACK: 10", "PACK: 5"}));
  EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 2u);
  // The last pack looked up belongs to another material.
  EXPECT_EQ(w().txtuc->text(), "");
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
}

TEST_F(PrintButton, APackCodeThatCannotPrintIsRefusedBeforeAnyPage) {
  const struct {
    const char* code;  // of pack 2
    const char* message;
  } cases[] = {
      {"UC0002ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       "Código UC do pack 2 longo demais para a etiqueta: UC0002ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"", "Pack 2 sem código UC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Pack 1 is valid, and pack 2 takes the case's code: one too long for the label, the other
    // empty.
    f.folder.write("pedidos/1900 PACK ACESSORIO.txt",
                   QString("PACK ACESSORIO 1900\r\n1;CADARCO;MAT-A;UC0001;10\r\n"
                           "2;CADARCO;MAT-A;%1;10\r\n")
                       .arg(c.code)
                       .toLatin1());
    load("1900", 0, "Pack Acessorio");
    w().Frame2->show();  // the header page would come first
    // The recording is cleared first, so an empty recording after the press shows the refusal came
    // before the header page.
    if (argox()) argox()->ops.clear();
    press();
    EXPECT_EQ(f.dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
    if (argox()) EXPECT_TRUE(argox()->ops.empty());
    EXPECT_EQ(f.printers.current_printer(), "Zebra");
  }
}

// Without its line breaks nothing of this description would print: it is
// refused as a blank one, before the header page.
TEST_F(PrintButton, APackDescriptionOfLineBreaksAloneIsRefusedAsBlank) {
  load("1800", 0, "Pack Acessorio");
  w().Frame2->show();
  // The text keeps its line breaks and a space yet counts as blank, so the select-item message
  // appears and nothing prints.
  w().txtdescricaopack->setText("\r\n \n");
  ASSERT_EQ(w().txtdescricaopack->text(), "\r\n \n");
  press();
  EXPECT_EQ(f.dialogs.texts(), QStringList{"Selecione o Item que deseja Imprimir"});
  EXPECT_EQ(argox(), nullptr);
}

TEST_F(PrintButton, ADescriptionAMegabyteLongPrintsItsStartOnEveryLabel) {
  // Each size's record repeats the description, as the order files do.
  QString description;
  while (description.size() < (1 << 20)) description += "TENIS CORRIDA COURO LEGITIMO ";
  QByteArray order = "PEDIDO 2300 TREVIA X\r\n";
  for (const char* size : {"34", "35"})
    order += "1;PRETO;" + QByteArray(size) + ";R1;" + description.toLatin1() + ";7891000000" +
             size + ";ABC1234" + size + "0;59,90;12;A; 14 ;;Z\r\n";
  f.folder.write("pedidos/2300 FRENTE.txt", order);
  load("2300");
  ASSERT_EQ(w().txtdescricao->text(), description);
  press();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").left(200).toStdString();
  EXPECT_EQ(sizes(), (QStringList{"34", "35"}));
  // Both labels print the description's first line and as much of the rest
  // as its second line can hold.
  int starts = 0;
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) {
    // Every drawn text stays under 2000 characters, so each label prints only part of the
    // description.
    EXPECT_LT(op.text.size(), 2000);
    if (op.text.startsWith("TENIS CORRIDA")) ++starts;
  }
  EXPECT_EQ(starts, 2);
}

TEST_F(PrintButton, PackQuantityBeyondTheCountIsRefusedNamingThePack) {
  load("1800", 0, "Pack Acessorio");
  w().txtqtepack->setText("99999");
  press();
  // The quantity 99999 is refused, and the message names pack 1 as the one holding it.
  EXPECT_EQ(f.dialogs.texts(), QStringList{QString::fromUtf8("Quantidade do pack 1 inválida: 99999")});
  EXPECT_EQ(argox(), nullptr);
}

}  // namespace
