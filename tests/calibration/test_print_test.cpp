// The calibration test prints on the recording printer: the page of the
// stock, the typed margins, the first size that qualifies as two labels, and
// a print state left as the test found it.
#include "calibration/frm_margens_cx_zpl45.h"
#include "calibration/frm_margens_oculta_zpl2.h"
#include "calibration/frm_margens_pack_zpl.h"
#include "calibration/frm_calibra_tag.h"
#include "calibration_fixture.h"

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
  print_run::PrintState before;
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

}  // namespace
