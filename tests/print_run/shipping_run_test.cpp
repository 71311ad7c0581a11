// The shipping-box run: the volume range of the pickers, the offsets of the
// settings file, the page, one label call for the range and the end.
#include <gtest/gtest.h>

#include <QDir>

#include "labels/shipping_fixture.h"
#include "print_run/shipping_run.h"
#include "support/qt_print.h"

using namespace print_run;
using testing_support::FakePrinters;
using testing_support::PrintOp;

namespace {

TEST(ShippingRange, LastBelowFirstOrNoNumberPrintsTheFirstAlone) {
  const struct {
    const char *first, *last;
    int from, to;  // -1: no call
  } cases[] = {
      {"3", "1", 3, 3}, {"2", "2", 2, 2}, {"1", "5", 1, 5},
      {"4", "", 4, 4},  {"", "4", -1, -1}, {"x", "2", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.last);
    const auto f = faixa_de_caixas(c.first, c.last);
    ASSERT_EQ(f.has_value(), c.from >= 0);
    if (!f) continue;
    EXPECT_EQ(f->inicio, c.from);
    EXPECT_EQ(f->fim, c.to);
  }
}

TEST(ShippingOffsets, SettingsKeysOrThreeMillimetres) {
  testing_support::TempFolder folder;
  const QString ini = folder.file("Torvane.ini");
  EXPECT_FLOAT_EQ(margens_caixa(ini).x, 3);
  EXPECT_FLOAT_EQ(margens_caixa(ini).y, 3);
  folder.write("Torvane.ini", "[MargemOcultaZebra]\r\nPackX=2,2\r\nPackY=palavra\r\n");
  EXPECT_FLOAT_EQ(margens_caixa(ini).x, 2.2f);
  EXPECT_FLOAT_EQ(margens_caixa(ini).y, 3);
  folder.write("Torvane.ini", "[MargemOcultaZebra]\r\nPackX=\r\nPackY=1,5\r\n");
  EXPECT_FLOAT_EQ(margens_caixa(ini).x, 3);
  EXPECT_FLOAT_EQ(margens_caixa(ini).y, 1.5f);
}

class ShippingRun : public shipping_testing::ShippingTest {
 protected:
  bool imprime(const QString& first, const QString& last) {
    janela.item = item;
    janela.txtcor1 = "AZUL";
    janela.txttotgrade = "12";
    janela.cmb_vol1 = first;
    janela.cmb_vol2 = last;
    Execucao e{printers, dialogs, program.file("Torvane.ini"), "Argox", "Zebra",
               false,    "1600",  QString("SIRAVEL")};
    PecasCaixa pecas{estado, fonte, txtbarra, txtdepartamento, pictqrcode, imprime_qrcode,
                     java.path(), program.path(), tempo_ms};
    return imprime_caixa(e, pecas, janela);
  }
  std::vector<QString> volume_lines() {
    std::vector<QString> out;
    if (!printers.surface("Argox")) return out;
    for (const PrintOp& op : printers.surface("Argox")->of_kind(PrintOp::Text))
      if (op.text.startsWith("Volume: ")) out.push_back(op.text);
    return out;
  }

  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ItemCaixaJanela janela;
};

TEST_F(ShippingRun, RangeOnTheStockWithTheSettingsOffsets) {
  program.write("Torvane.ini", "[MargemOcultaZebra]\r\nPackX=2,2\r\nPackY=2,1\r\n");
  EXPECT_TRUE(imprime("3", "5"));
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(volume_lines(), (std::vector<QString>{"Volume: 03/12", "Volume: 04/12", "Volume: 05/12"}));
  const auto& ops = printers.surface("Argox")->ops;
  EXPECT_EQ(ops.back().kind, PrintOp::EndDocument);
  EXPECT_EQ(ops.front().page_w_twips, 9000);
  EXPECT_EQ(ops.front().page_h_twips, 7900);
  EXPECT_FLOAT_EQ(estado.margem_pack_x, 2.2f);
  EXPECT_FLOAT_EQ(estado.margem_pack_y, 2.1f);
  EXPECT_EQ(estado.letra_bandeira, "S");
  EXPECT_EQ(txtbarra, "CX0005");
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

TEST_F(ShippingRun, LastBelowFirstPrintsTheFirstVolume) {
  EXPECT_TRUE(imprime("3", "1"));
  EXPECT_EQ(volume_lines(), (std::vector<QString>{"Volume: 03/12"}));
  EXPECT_FLOAT_EQ(estado.margem_pack_x, 3);
}

TEST_F(ShippingRun, NoFirstVolumeNoLabelYetTheDefaultPrinterReturns) {
  EXPECT_TRUE(imprime("", "4"));
  EXPECT_TRUE(volume_lines().empty());
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

TEST_F(ShippingRun, FailedExchangePrintsNoPage) {
  QFile::remove(program.file("Qr.jar"));
  EXPECT_TRUE(imprime("1", "2"));
  EXPECT_TRUE(volume_lines().empty());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "Erro ao Gerar o QRcode");
  EXPECT_EQ(printers.current_printer(), "Zebra");
}

}  // namespace
