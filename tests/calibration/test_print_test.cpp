// The calibration test prints on the recording printer: the page of the
// stock, the typed margins, the first size that qualifies as two labels, and
// a print state left as the test found it.
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "calibration/frm_calibra_tag.h"
#include "calibration_fixture.h"
#include "labels/shipping_fixture.h"
#include "support/operator_rights.h"

#include <sys/stat.h>

namespace {

using namespace calibration_test;
using calibration::FrmMargensCxZPL45;

// Its first size has pairs but no EAN-13.
const QByteArray kPedidoSemEanNoPrimeiro =
    "PEDIDO 3000 - SIRAVEL\r\n"
    "QTDE;COR;TAM;REF;DESCRICAO;EAN;MASTER;PRECO;SEMANA;FAIXA;SEM2;PROMOCAO;X\r\n"
    "2;PRETO;34;R1;TENIS CORRIDA;;ABC1234034;59,90;12;A; 14 ;LEVE 3;Z\r\n"
    "3;PRETO;35;R1;TENIS CORRIDA;7891000000359;ABC1234035;59,90;12;A; 14 ;LEVE 3;Z\r\n"
    "1;PRETO;36;R1;TENIS CORRIDA;789100000036;ABC1234036;59,90;12;A; 14 ;LEVE 3;Z\r\n";

class TestPrint : public Calibration {
 protected:
  // A print state no test print may leave changed.
  void mark_print_state() {
    w().estado.margem_fc_col1 = 11;
    w().estado.margem_fc_col2 = 12;
    w().estado.margem_fc_topo = 13;
    w().estado.coluna_atual = 2;
    w().estado.letra_bandeira = "?";
    before = w().estado;
  }
  FrmMargensCxZPL45* box_front(const QString& type, const QString& c1, const QString& c2,
                               const QString& top) {
    auto* d = calibrate<FrmMargensCxZPL45>(type, "FrmMargensCxZPL45");
    d->txtmargem1->setText(c1);
    d->txtmargem2->setText(c2);
    d->txtmargemsuperior->setText(top);
    f.dialogs.shown.clear();
    return d;
  }
  // The size line of each priced label: its text and place.
  std::vector<PrintOp> sizes() const {
    std::vector<PrintOp> out;
    if (auto* p = f.printers.surface("Argox"))
      for (const PrintOp& op : p->of_kind(PrintOp::Text))
        if (op.font.size_pt == 32) out.push_back(op);
    return out;
  }
  labels::shared::PrintState before;
};

TEST_F(TestPrint, BoxFrontPrintsTheFirstSizeWithACodeTwiceAtTheTypedMargins) {
  f.folder.write("pedidos/3000 FRENTE.txt", kPedidoSemEanNoPrimeiro);
  f.load_order("3000");
  mark_print_state();
  auto* d = box_front("Frente de Caixa", "2,5", "42", "1,5");
  d->cmd_teste->click();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  const auto labels = sizes();
  ASSERT_EQ(labels.size(), 2u);
  for (const PrintOp& op : labels) {
    EXPECT_EQ(op.text, "35");
    EXPECT_NEAR(op.y, 1.5 + 31, 1e-4);
    EXPECT_EQ(op.page_w_twips, 9000);
    EXPECT_EQ(op.page_h_twips, 2660);
  }
  EXPECT_NEAR(labels[0].x, 2.5 + 1.6, 1e-4);
  EXPECT_NEAR(labels[1].x, 42 + 1.6, 1e-4);
  EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u);
  EXPECT_EQ(argox()->ops.back().kind, PrintOp::EndDocument);
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
  EXPECT_EQ(w().lblbarra->text(), "7891000000359");
  // Nothing saved, nothing left in the print state; the dialog stays.
  EXPECT_EQ(w().estado, before);
  EXPECT_EQ(key("MargemOcultaZebra", "Mx4045_1"), "(missing)");
  EXPECT_TRUE(d->isVisible());

  // The next print run takes its margins from the settings file.
  argox()->ops.clear();
  QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
  ASSERT_FALSE(sizes().empty());
  EXPECT_NEAR(sizes()[0].x, 0 + 1.6, 1e-4);
  EXPECT_NEAR(sizes()[0].y, 3 + 31, 1e-4);
}

TEST_F(TestPrint, BoxFrontPriceDecidesTheLayoutAndABlankOneBecomesZero) {
  f.load_order("2000");
  w().txtpreco->clear();
  auto* d = box_front("Frente de Caixa", "0", "40", "3");
  d->cmd_teste->click();
  EXPECT_EQ(w().txtpreco->text(), "0,00");
  EXPECT_TRUE(sizes().empty());  // the label without price pastes its size
  ASSERT_NE(argox(), nullptr);
  EXPECT_FALSE(argox()->of_kind(PrintOp::Picture).empty());
}

TEST_F(TestPrint, PackAccessoryPrintsPacksOneAndTwoSideBySide) {
  f.load_order("1800", 0, "Pack Acessorio");
  mark_print_state();
  auto* d = box_front("Pack Acessorio", "1", "41,5", "2");
  d->cmd_teste->click();
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  ASSERT_NE(argox(), nullptr);
  std::vector<PrintOp> packs;
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
    if (op.text.startsWith("PACK: ")) packs.push_back(op);
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_NEAR(packs[1].x - packs[0].x, 41.5 - 1, 1e-4);
  EXPECT_EQ(packs[0].y, packs[1].y);
  EXPECT_EQ(packs[0].page_h_twips, 2660);
  EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u);
  EXPECT_EQ(w().estado, before);
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
}

TEST_F(TestPrint, AMarginThatIsBlankOrNoNumberStopsWithTheFocusOnIt) {
  f.load_order("2000");
  struct Case {
    QStringList typed;
    int focus;
  };
  const Case cases[] = {
      {{"", "40", ""}, 0},
      {{"1", ",", "3"}, 1},
      {{"1", "2", "-"}, 2},
      {{"1", "2", "1,2,3"}, 2},
  };
  mark_print_state();
  for (const Case& c : cases) {
    auto* d = box_front("Frente de Caixa", c.typed[0], c.typed[1], c.typed[2]);
    d->cmd_teste->click();
    EXPECT_EQ(f.dialogs.texts(), QStringList{"Informe a Margem..."}) << c.typed.join("|").toStdString();
    const QLineEdit* boxes[] = {d->txtmargem1, d->txtmargem2, d->txtmargemsuperior};
    EXPECT_EQ(d->focusWidget(), boxes[c.focus]) << c.typed.join("|").toStdString();
  }
  EXPECT_EQ(argox(), nullptr);
  EXPECT_EQ(w().estado, before);
}

// A typed margin that would put its label wholly off the test's own page is
// refused before the printer is touched, naming the range taken, with the
// focus on its box; one that keeps some of the label on the page prints,
// negative ones included.
TEST_F(TestPrint, AMarginOffTheTestPageStopsWithTheRangeTaken) {
  struct Case {
    const char* type;
    const char* order;
    int box;  // in the dialog's tab order
    const char* text;
    const char* range;  // nullptr: printed
  };
  const Case cases[] = {
      // 40 x 45 mm labels on 9000 x 2660 twips.
      {"Frente de Caixa", "2000", 1, "9999", "-40 e abaixo de 158,75"},
      {"Frente de Caixa", "2000", 1, "158,74", nullptr},
      {"Frente de Caixa", "2000", 0, "-39,99", nullptr},
      {"Frente de Caixa", "2000", 2, "46,92", "-45 e abaixo de 46,92"},
      {"Pack Acessorio", "1800", 2, "-45", "-45 e abaixo de 46,92"},
      {"Pack Acessorio", "1800", 2, "-44,99", nullptr},
      // 40 x 20 mm labels on the hidden label's 9000 x 1165 twips.
      {"Oculta", "2000", 2, "20,55", "-20 e abaixo de 20,55"},
      {"Oculta", "2000", 0, "-39,99", nullptr},
      {"Acessório", "1700", 2, "20,55", "-20 e abaixo de 20,55"},
      {"Acessório", "1700", 2, "20,54", nullptr},
      // The shipping box, 100 x 140 mm, on its test's 9000 x 9000 twips.
      {"Corrugado", "1500", 1, "158,75", "-140 e abaixo de 158,75"},
      {"Corrugado", "1500", 0, "-100", "-100 e abaixo de 158,75"},
      // Tags on 9000 twips across and the height box's 3118 twips.
      {"Tag", "2000", 2, "158,75", "-40 e abaixo de 158,75"},
      {"Tag", "2000", 0, "55", "-55 e abaixo de 55"},
      {"Tag", "2000", 1, "54,99", nullptr},
      {"Tag", "2000", 4, "-39,99", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.text);
    const QString type = QString::fromUtf8(c.type);
    f.load_order(c.order, 0, type);
    mark_print_state();
    calibration::DialogoMargens* dialog = nullptr;
    std::vector<QLineEdit*> boxes;
    if (type == "Tag") {
      auto* d = calibrate<calibration::FrmCalibraTag>(type, "FrmCalibraTag");
      d->Text1->setText("3118");
      dialog = d;
      boxes = d->caixas();
    } else if (type == "Corrugado") {
      auto* d = calibrate<calibration::FrmMargensPackZPL>(type, "FrmMargensPackZPL");
      dialog = d;
      boxes = {d->txtmargem1, d->txtmargemsuperior};
    } else {
      const QString name = type == "Oculta" || type == QString::fromUtf8("Acessório")
                               ? "FrmMargensOcultaZPL2"
                               : "FrmMargensCxZPL45";
      auto* d = calibrate<calibration::DialogoDuasColunas>(type, name);
      dialog = d;
      boxes = {d->txtmargem1, d->txtmargem2, d->txtmargemsuperior};
    }
    ASSERT_NE(dialog, nullptr);
    for (QLineEdit* b : boxes) b->setText("10");
    boxes[static_cast<size_t>(c.box)]->setText(c.text);
    if (argox()) argox()->ops.clear();
    f.dialogs.shown.clear();
    QTest::mouseClick(dialog->cmd_teste, Qt::LeftButton);
    if (c.range) {
      EXPECT_EQ(f.dialogs.texts(),
                QStringList{QString::fromUtf8("Margem fora do papel: %1 (aceitas acima de %2 mm)")
                                .arg(c.text, QString::fromUtf8(c.range))});
      EXPECT_TRUE(!argox() || argox()->ops.empty());
      EXPECT_EQ(dialog->focusWidget(), boxes[static_cast<size_t>(c.box)]);
    } else {
      EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
      ASSERT_NE(argox(), nullptr);
      EXPECT_FALSE(argox()->of_kind(PrintOp::Text).empty());
    }
    EXPECT_EQ(w().estado, before);
    EXPECT_EQ(f.printers.current_printer(), "Zebra");
    dialog->close();
    WindowFixture::settle();
  }
}

TEST_F(TestPrint, TagAndShippingBoxNameTheFirstMarginMissingAndFocusIt) {
  f.load_order("2000", 0, "Tag");
  QFile::remove(ini());
  auto* tag = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  auto* pack = calibrate<calibration::FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  ASSERT_TRUE(tag && pack);
  struct Case {
    QLineEdit* box;  // made blank or no number
    const char* text;
    QStringView message;
  };
  const Case cases[] = {
      {tag->txtmargemsuperiorPictograma, " ", u"Informe a Margem superior"},
      {tag->txtmargem1Coluna, "-", u"Informe a Margem Esquerda"},
      {tag->txtmargem2ColunaPicto, ",", u"Informe a Margem Esquerda do Pictograma"},
      {pack->txtmargemsuperior, "", u"Informe a Margem..."},
      {pack->txtmargem1, "1,2,", u"Informe a Margem..."},
  };
  for (const Case& c : cases) {
    for (QLineEdit* b : tag->caixas()) b->setText("10");
    pack->txtmargem1->setText("3");
    pack->txtmargemsuperior->setText("3");
    c.box->setText(c.text);
    f.dialogs.shown.clear();
    QWidget* dialog = c.box->window();
    (dialog == tag ? tag->cmd_teste : pack->cmd_teste)->click();
    EXPECT_EQ(f.dialogs.texts(), QStringList{c.message.toString()}) << c.text;
    EXPECT_EQ(dialog->focusWidget(), c.box) << c.text;
  }
  EXPECT_EQ(argox(), nullptr);
}

TEST_F(TestPrint, MissingLogoOrItemStopsBeforeThePrinter) {
  f.load_order("2000");
  auto* d = box_front("Frente de Caixa", "0", "40", "3");
  w().achou_siravel = false;
  d->cmd_teste->click();
  w().achou_siravel = true;
  w().txtdescricao->clear();
  d->cmd_teste->click();
  EXPECT_EQ(f.dialogs.texts(),
            (QStringList{QString::fromUtf8("O Arquivo do Logotipo não foi localizado"),
                         "Selecione o Item que deseja Imprimir"}));
  EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Critical);
  EXPECT_EQ(argox(), nullptr);
}

// The pack test print refuses a description that prints nothing without its
// line breaks, as the print button does.
TEST_F(TestPrint, PackDescriptionOfLineBreaksAloneStopsBeforeThePrinter) {
  f.load_order("1800", 0, "Pack Acessorio");
  w().txtdescricaopack->setText("\r\n");
  auto* d = box_front("Pack Acessorio", "0", "40", "3");
  d->cmd_teste->click();
  EXPECT_EQ(f.dialogs.texts(), QStringList{"Selecione o Item que deseja Imprimir"});
  EXPECT_EQ(argox(), nullptr);
}

// The step from a text of the first label to the same text of the second.
QPointF step_between_labels(const std::vector<PrintOp>& texts) {
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (texts[j].text == texts[i].text) return {texts[j].x - texts[i].x, texts[j].y - texts[i].y};
  return {};
}

TEST_F(TestPrint, HiddenAndAccessoryPrintTheTypeShownWithTheDialogKeptOpen) {
  struct Case {
    const char* type;
    const char* order;
    double step;  // the second label's offset from the first, mm
  };
  const Case cases[] = {
      // Hidden labels stand 2.3 and 5 mm right of their margins.
      {"Oculta", "2000", (50 + 5) - (2 + 2.3)},
      // Accessory labels stand 4.8 and 1.5 mm left of theirs.
      {"Acessório", "1700", (50 - 1.5) - (2 - 4.8)},
      {"Oculta", "2000", (50 + 5) - (2 + 2.3)},
  };
  calibration::FrmMargensOcultaZPL2* first = nullptr;
  for (const Case& c : cases) {
    const QString type = QString::fromUtf8(c.type);
    f.load_order(c.order, 0, type);
    w().txtpreco->clear();
    // A test prints two labels whatever quantity the item asks for.
    if (type == QString::fromUtf8("Acessório")) w().TXTPARES->setText("0");
    mark_print_state();
    // The operator changes type and order with the dialog open and presses
    // "&Calibrar Etiquetas" again: the same window comes forward.
    auto* d = calibrate<calibration::FrmMargensOcultaZPL2>(type, "FrmMargensOcultaZPL2");
    ASSERT_NE(d, nullptr);
    if (!first) first = d;
    EXPECT_EQ(d, first) << c.type;
    d->txtmargem1->setText("2");
    d->txtmargem2->setText("50");
    d->txtmargemsuperior->setText("1,5");
    if (argox()) argox()->ops.clear();
    f.dialogs.shown.clear();
    QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    ASSERT_NE(argox(), nullptr);
    const auto texts = argox()->of_kind(PrintOp::Text);
    ASSERT_FALSE(texts.empty()) << c.type;
    const QPointF step = step_between_labels(texts);
    EXPECT_NEAR(step.x(), c.step, 1e-4) << c.type;
    EXPECT_NEAR(step.y(), 0, 1e-4) << c.type;
    EXPECT_EQ(texts[0].page_h_twips, 1165) << c.type;
    EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u) << c.type;
    // Accessory margins lowered by the layout do not drift into the next run.
    EXPECT_EQ(w().estado, before) << c.type;
    EXPECT_EQ(f.printers.current_printer(), "Zebra");
    if (type == QString::fromUtf8("Acessório")) {
      EXPECT_EQ(w().txtpreco->text(), "0,00");  // the accessory's blank price
      EXPECT_TRUE(texts[0].text.startsWith("BOLSA")) << texts[0].text.toStdString();
      int labels = 0;
      for (const PrintOp& op : texts) labels += op.text == texts[0].text;
      EXPECT_EQ(labels, 2);
    }
  }
}

TEST_F(TestPrint, BoxFrontDialogPrintsTheFamilyItWasLastCalledFor) {
  f.load_order("2000");
  auto* d = box_front("Frente de Caixa", "0", "40", "3");
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  EXPECT_EQ(sizes().size(), 2u);

  // Pack accessory with the box-front window still open.
  f.load_order("1800", 0, "Pack Acessorio");
  argox()->ops.clear();
  EXPECT_EQ(calibrate<FrmMargensCxZPL45>("Pack Acessorio", "FrmMargensCxZPL45"), d);
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  int packs = 0;
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) packs += op.text.startsWith("PACK: ");
  EXPECT_EQ(packs, 2);
  EXPECT_TRUE(sizes().empty());

  // And back.
  f.load_order("2000");
  argox()->ops.clear();
  EXPECT_EQ(calibrate<FrmMargensCxZPL45>("Frente de Caixa", "FrmMargensCxZPL45"), d);
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  EXPECT_EQ(sizes().size(), 2u);
}

// The dialog serves two label types: with a third one chosen on the main
// window the test prints nothing and says nothing.
TEST_F(TestPrint, BoxFrontDialogPrintsNothingForAThirdLabelType) {
  f.load_order("2000");
  auto* d = box_front("Frente de Caixa", "0", "40", "3");
  mark_print_state();
  for (const char* type : {"Tag", "Oculta", "Corrugado"}) {
    SCOPED_TRACE(type);
    w().cmbtipo->setCurrentText(type);
    QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    EXPECT_EQ(argox(), nullptr);
    EXPECT_EQ(f.printers.current_printer(), "Zebra");
    EXPECT_EQ(w().estado, before);
  }
  // Blank margins are still reported first.
  d->txtmargem2->clear();
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  EXPECT_EQ(f.dialogs.texts(), QStringList{"Informe a Margem..."});
  EXPECT_EQ(argox(), nullptr);
}

// A size whose master code is blank would stop a hidden run with "Erro - 1012";
// the test print takes the first size with a barcode all the same.
TEST_F(TestPrint, HiddenTestPrintsASizeWhoseMasterCodeIsBlank) {
  f.folder.write("pedidos/3000 FRENTE.txt",
                 "PEDIDO 3000 - SIRAVEL\r\n"
                 "QTDE;COR;TAM;REF;DESCRICAO;EAN;MASTER;PRECO;SEMANA;FAIXA;SEM2;PROMOCAO;X\r\n"
                 "2;PRETO;34;R1;TENIS CORRIDA;7891000000342;;59,90;12;A; 14 ;LEVE 3;Z\r\n"
                 "3;PRETO;35;R1;TENIS CORRIDA;7891000000359;;59,90;12;A; 14 ;LEVE 3;Z\r\n");
  f.load_order("3000", 0, "Oculta");
  auto* d = calibrate<calibration::FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  ASSERT_NE(d, nullptr);
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(w().lblbarra->text(), "7891000000342");
  ASSERT_NE(argox(), nullptr);
  EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u);
  // Two labels of the size, its barcode's digits under each.
  int sizes = 0, digits = 0;
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) {
    sizes += op.text == "34";
    digits += op.text == "0000342";
  }
  EXPECT_EQ(sizes, 2);
  EXPECT_EQ(digits, 2);
  // The print command still refuses the item, whose code is blank.
  argox()->ops.clear();
  QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
  EXPECT_EQ(f.dialogs.texts(), QStringList{QString::fromUtf8("Código Inválido")});
  EXPECT_TRUE(argox()->ops.empty());
}

TEST_F(TestPrint, ASizeWhosePairsBoxHoldsZeroIsTheFirstThatQualifies) {
  f.load_order("2000", 0, "Oculta");
  ASSERT_EQ(w().Label7[0]->text(), "34");
  auto* oculta = calibrate<calibration::FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  auto* tag = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  auto* caixa = box_front("Frente de Caixa", "0", "40", "3");
  ASSERT_TRUE(oculta && tag && caixa);
  for (QLineEdit* b : tag->caixas()) b->setText("10");
  const struct {
    QPushButton* teste;
    const char* type;
  } tests[] = {{oculta->cmd_teste, "Oculta"}, {tag->cmd_teste, "Tag"},
               {caixa->cmd_teste, "Frente de Caixa"}};
  for (const auto& t : tests) {
    w().cmbtipo->setCurrentText(t.type);
    w().txtnumero[0]->setText("0");
    if (argox()) argox()->ops.clear();
    w().lblbarra->clear();
    QTest::mouseClick(t.teste, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    EXPECT_EQ(w().lblbarra->text(), "7891000000342") << t.type;  // size 34's
    ASSERT_NE(argox(), nullptr);
    EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u) << t.type;
  }
}

TEST_F(TestPrint, HiddenAndTagPassBySizesWithoutACode) {
  f.folder.write("pedidos/3000 FRENTE.txt", kPedidoSemEanNoPrimeiro);
  f.load_order("3000", 0, "Oculta");
  auto* oculta = calibrate<calibration::FrmMargensOcultaZPL2>("Oculta", "FrmMargensOcultaZPL2");
  auto* tag = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  ASSERT_TRUE(oculta && tag);
  for (QLineEdit* b : tag->caixas()) b->setText("10");
  for (const auto& [teste, type] :
       {std::pair{oculta->cmd_teste, "Oculta"}, {tag->cmd_teste, "Tag"}}) {
    w().cmbtipo->setCurrentText(type);
    if (argox()) argox()->ops.clear();
    w().lblbarra->clear();
    f.dialogs.shown.clear();
    teste->click();
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    EXPECT_EQ(w().lblbarra->text(), "7891000000359");  // size 35, the first with a code
    ASSERT_NE(argox(), nullptr);
    EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u);
  }
}

TEST_F(TestPrint, TagPrintsOneRowOnAPageAsHighAsTheHeightBox) {
  f.load_order("2000", 0, "Tag");
  auto* d = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
  ASSERT_NE(d, nullptr);
  const char* margins[] = {"0", "30", "4", "48", "20", "60"};
  for (size_t i = 0; i < 6; ++i) d->caixas()[i]->setText(margins[i]);
  struct Case {
    const char* height;
    int page_h;
  };
  const Case cases[] = {
      {"9500", 9500}, {"", 8000}, {" 3118 ", 3118}, {"32767", 32767}, {"7000", 7000}};
  for (const Case& c : cases) {
    d->Text1->setText(c.height);
    if (argox()) argox()->ops.clear();
    QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    ASSERT_NE(argox(), nullptr);
    const auto texts = argox()->of_kind(PrintOp::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].page_w_twips, 9000) << c.height;
    EXPECT_EQ(texts[0].page_h_twips, c.page_h) << c.height;
    EXPECT_NEAR(step_between_labels(texts).x(), 48 - 4, 1e-4);
    EXPECT_EQ(argox()->of_kind(PrintOp::BeginPage).size(), 1u);
  }
  // A height no tag stock has is refused, named, and nothing prints: the run
  // reads the settings file's height by the same rule.
  for (const char* height : {"80000", "40000", "1", "0", "-8000", "3117", "8000,5", "abc", "1e4"}) {
    d->Text1->setText(height);
    argox()->ops.clear();
    f.dialogs.shown.clear();
    QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QString::fromUtf8("Altura da tag inválida: %1 (de 3118 a 32767 twips)")
                              .arg(height)})
        << height;
    EXPECT_TRUE(argox()->ops.empty()) << height;
    EXPECT_EQ(d->focusWidget(), d->Text1) << height;
  }
  d->Text1->setText("9500");
  argox()->ops.clear();
  QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
  // A typed 0 stays 0, where a run would take 10 mm for it.
  auto top = [&] {
    double y = 1e9;
    for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) y = std::min(y, op.y);
    return y;
  };
  const double at_zero = top();
  d->txtmargemsuperiorTag->setText("10");
  argox()->ops.clear();
  d->cmd_teste->click();
  EXPECT_NEAR(top() - at_zero, 10, 1e-4);
}

TEST_F(TestPrint, ATagTestLeavesNothingForTheNextRunWhetherAKeyIsStoredOrMissing) {
  f.load_order("2000", 0, "Tag");
  // References stand 28 mm right of their column's margin.
  auto references = [&] {
    std::vector<double> x;
    for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
      if (op.text == "234") x.push_back(op.x - 28);
    return x;
  };
  auto run = [&] {
    argox()->ops.clear();
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    return references();
  };
  struct Case {
    const char* stored_col1;  // nullptr: no mgColuna1 key at all
    double run_col1;
  };
  // A stored value that is no number refuses the run (margin_reading_test).
  const Case cases[] = {{nullptr, 5}, {"", 5}, {"7", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_col1 ? c.stored_col1 : "missing");
    if (c.stored_col1) settings::grava_ini(ini(), "MargemSuperiorTag", "mgColuna1", c.stored_col1);
    mark_print_state();
    auto* d = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
    const char* margins[] = {"10", "30", "60", "100", "25", "70"};
    for (size_t i = 0; i < 6; ++i) d->caixas()[i]->setText(margins[i]);
    if (argox()) argox()->ops.clear();
    QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
    ASSERT_FALSE(references().empty());
    EXPECT_NEAR(references()[0], 60, 1e-4);  // the test at the typed margin
    EXPECT_EQ(w().estado, before);
    const auto printed = run();
    ASSERT_FALSE(printed.empty());
    EXPECT_NEAR(printed[0], c.run_col1, 1e-4);
    d->cmd_exit->click();
  }
}

TEST_F(TestPrint, TagOfTheRotationOptionTakesItsOwnLayout) {
  f.load_order("2000", 0, "Tag");
  auto pictures = [&](const char* rotacao) {
    settings::grava_ini(ini(), "MargemSuperiorTag", "rotacao", rotacao);
    auto* d = calibrate<calibration::FrmCalibraTag>("Tag", "FrmCalibraTag");
    const char* margins[] = {"10", "30", "5", "45", "25", "70"};
    for (size_t i = 0; i < 6; ++i) d->caixas()[i]->setText(margins[i]);
    if (argox()) argox()->ops.clear();
    d->cmd_teste->click();
    d->cmd_exit->click();
    std::vector<QRectF> boxes;
    for (const PrintOp& op : argox()->of_kind(PrintOp::Picture)) boxes.emplace_back(op.x, op.y, op.w, op.h);
    return boxes;
  };
  const auto upright = pictures("0");
  const auto rotation = pictures("1");
  EXPECT_FALSE(upright.empty());
  EXPECT_FALSE(rotation.empty());
  EXPECT_NE(upright, rotation);
}

TEST_F(TestPrint, ShippingBoxPrintsTheFirstVolumeChosenOnASquarePageAtTheTypedOffsets) {
  testing_support::TempFolder java;
  shipping_testing::write_launcher(java, shipping_testing::Launcher::All);
  f.folder.write("Qr.jar", "stand-in");
  f.load_order("1500", 0, "Corrugado");
  w().lbljava->setText(java.path());
  ASSERT_GE(w().cmb_vol1->count(), 2);
  w().cmb_vol1->setCurrentIndex(1);
  const QString volume = w().cmb_vol1->currentText();
  mark_print_state();
  auto* d = calibrate<calibration::FrmMargensPackZPL>("Corrugado", "FrmMargensPackZPL");
  ASSERT_NE(d, nullptr);
  auto volume_line = [&](const char* x, const char* y) {
    d->txtmargem1->setText(x);
    d->txtmargemsuperior->setText(y);
    if (argox()) argox()->ops.clear();
    d->cmd_teste->click();
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    std::vector<PrintOp> lines;
    if (argox())
      for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
        if (op.text.startsWith("Volume: ")) lines.push_back(op);
    return lines;
  };
  const auto first = volume_line("3", "3");
  const auto moved = volume_line("5,5", "2");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(first[0].text.contains(volume)) << first[0].text.toStdString();
  EXPECT_EQ(first[0].page_w_twips, 9000);
  EXPECT_EQ(first[0].page_h_twips, 9000);
  EXPECT_NEAR(moved[0].x - first[0].x, 2.5, 1e-4);
  EXPECT_NEAR(moved[0].y - first[0].y, -1, 1e-4);
  EXPECT_EQ(w().estado.margem_pack_x, before.margem_pack_x);
  EXPECT_EQ(f.printers.current_printer(), "Zebra");

  // Saved, the offsets print in the next run where the test printed them.
  QTest::mouseClick(d->cmd_gravar, Qt::LeftButton);
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  w().cmb_vol2->setCurrentText(volume);
  argox()->ops.clear();
  QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  std::vector<PrintOp> run;
  for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
    if (op.text.startsWith("Volume: ")) run.push_back(op);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_NEAR(run[0].x, moved[0].x, 1e-4);
  EXPECT_NEAR(run[0].y, moved[0].y, 1e-4);
}

// A settings file the operator's account cannot read: its margins would read
// as the defaults. Every run and every test print refuses with the message
// that names it, before the printer is touched, and the file stays as it was.
TEST_F(TestPrint, ASettingsFileThatCannotBeReadRefusesEveryRunAndTestPrint) {
  struct Case {
    const char* type;
    const char* order;
    const char* dialog;
  };
  const Case cases[] = {
      {"Frente de Caixa", "2000", "FrmMargensCxZPL45"},
      {"Pack Acessorio", "1800", "FrmMargensCxZPL45"},
      {"Oculta", "2000", "FrmMargensOcultaZPL2"},
      {"Tag", "2000", "FrmCalibraTag"},
      {"Acessório", "1700", "FrmMargensOcultaZPL2"},
      {"Corrugado", "1500", "FrmMargensPackZPL"},
  };
  const QString message = QString::fromUtf8("Não foi possível ler as configurações em ") + ini() +
                          QString::fromUtf8(": nada será impresso até que o arquivo possa ser lido.");
  const QByteArray before = f.folder.read("Torvane.ini");
  ASSERT_EQ(::chmod(QFile::encodeName(ini()).constData(), 0200), 0);
  {
    const testing_support::OperatorRights operator_rights;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.type);
      const QString type = QString::fromUtf8(c.type);
      f.load_order(c.order, 0, type);
      QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
      EXPECT_EQ(f.dialogs.texts(), QStringList{message});
      f.dialogs.shown.clear();

      auto* d = calibrate<calibration::DialogoMargens>(type, c.dialog);
      ASSERT_NE(d, nullptr);
      // The tag's boxes open blank; a test print asks for every one.
      if (auto* tag = qobject_cast<calibration::FrmCalibraTag*>(d))
        for (QLineEdit* b : tag->caixas()) b->setText("10");
      QTest::mouseClick(d->cmd_teste, Qt::LeftButton);
      ASSERT_EQ(f.dialogs.texts(), QStringList{message});
      EXPECT_EQ(f.dialogs.shown.back().icon, platform::MessageIcon::Exclamation);
      f.dialogs.shown.clear();
      // The pack's checks measure on the printer, but nothing starts.
      EXPECT_TRUE(!argox() || argox()->of_kind(PrintOp::BeginPage).empty());
      EXPECT_EQ(f.printers.current_printer(), "Zebra");
      d->close();
    }
  }
  ASSERT_EQ(::chmod(QFile::encodeName(ini()).constData(), 0600), 0);
  EXPECT_EQ(f.folder.read("Torvane.ini"), before);
}

}  // namespace
