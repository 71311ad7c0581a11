// The margins a print run reads from the settings file, through the print
// button: a key that is missing or blank takes its default, a value that is
// no number or would put its label off the page stops the run before
// anything prints and is named.
#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace {

using testing_support::PrintOp;
using testing_support::WindowFixture;

class MarginReading : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::prepare_program_folder(f.folder,
                                            {{"frente_impressao.txt", "2000 FRENTE.txt"},
                                             {"pack_acessorio.txt", "1800 PACK ACESSORIO.txt"},
                                             {"oculta_impressao.txt", "2100 FRENTE.txt"},
                                             {"tag_impressao.txt", "2200 FRENTE.txt"},
                                             {"acessorio_impressao.txt", "1900 ACESSORIO.txt"},
                                             {"corrugado_impressao.txt", "3000 CORRUGADO.txt"}});
    f.start();
    f.show();
    w().CMBPRINTER->setCurrentText("Argox");
  }
  main_window::FrmPadrao& w() { return *f.window; }
  QString ini() const { return f.folder.file("Torvane.ini"); }
  void press() {
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
  }
  testing_support::RecordingPrinter* argox() { return f.printers.surface("Argox"); }
  WindowFixture f;
};

// A stored margin that is no number, or that would put its label wholly off
// the run's page, stops the run before anything prints and is named, with the
// range taken for the latter. One that keeps some of the label on the page
// prints, negative ones included.
TEST_F(MarginReading, AStoredMarginRefusedStopsTheRunAndIsNamed) {
  const QString no_number = QString::fromUtf8("Margem inválida em Torvane.ini: %1=%2");
  const QString off = QString::fromUtf8(
      "Margem fora do papel em Torvane.ini: %1=%2 (aceitas acima de %3 mm)");
  const struct {
    const char* type;
    const char* order;
    const char* section;
    const char* key;
    const char* value;
    const char* range;  // "": no number; nullptr: the run prints
  } cases[] = {
      {"Frente de Caixa", "2000", "MargemOcultaZebra", "Mx4045", "2,5-", ""},
      {"Pack Acessorio", "1800", "MargemOcultaZebra", "Mx4045_1a", "-", ""},
      {"Oculta", "2100", "MargemOcultaZebra", "Margem_oculta11", "1,2,3", ""},
      {"Acessório", "1900", "MargemOcultaZebra", "Margem_oculta1", "2 mm", ""},
      {"Tag", "2200", "MargemSuperiorTag", "mgColuna2", "2,5-", ""},
      {"Corrugado", "3000", "MargemOcultaZebra", "PackX", "2,5-", ""},
      // 40 x 45 mm labels on 9000 x 2660 twips.
      {"Frente de Caixa", "2000", "MargemOcultaZebra", "Mx4045_2", "158,75", "-40 e abaixo de 158,75"},
      {"Frente de Caixa", "2000", "MargemOcultaZebra", "Mx4045_2", "158,74", nullptr},
      {"Frente de Caixa", "2000", "MargemOcultaZebra", "Mx4045_1", "-39,99", nullptr},
      {"Frente de Caixa", "2000", "MargemOcultaZebra", "Mx4045_1", "9999", "-40 e abaixo de 158,75"},
      {"Pack Acessorio", "1800", "MargemOcultaZebra", "Mx4045a", "99999", "-45 e abaixo de 46,92"},
      {"Pack Acessorio", "1800", "MargemOcultaZebra", "Mx4045a", "46,91", nullptr},
      {"Pack Acessorio", "1800", "MargemOcultaZebra", "Mx4045a", "-45", "-45 e abaixo de 46,92"},
      // 40 x 20 mm labels: the hidden page 1165 twips high, the accessory's 1200.
      {"Oculta", "2100", "MargemOcultaZebra", "Margem_oculta1", "-40", "-40 e abaixo de 158,75"},
      {"Oculta", "2100", "MargemOcultaZebra", "Margem_oculta2", "20,55", "-20 e abaixo de 20,55"},
      {"Oculta", "2100", "MargemOcultaZebra", "Margem_oculta2", "-19,99", nullptr},
      {"Acessório", "1900", "MargemOcultaZebra", "Margem_oculta2", "20,55", nullptr},
      {"Acessório", "1900", "MargemOcultaZebra", "Margem_oculta11", "-1000", "-40 e abaixo de 158,75"},
      {"Acessório", "1900", "MargemOcultaZebra", "Margem_oculta2", "21,17", "-20 e abaixo de 21,17"},
      // The tag on 12000 x 8000 twips; the shipping box, 100 x 140 mm, on 9000 x 7900.
      {"Tag", "2200", "MargemSuperiorTag", "mgColuna2", "9999", "-40 e abaixo de 211,67"},
      {"Tag", "2200", "MargemSuperiorTag", "msPictograma", "141,11", "-55 e abaixo de 141,11"},
      {"Corrugado", "3000", "MargemOcultaZebra", "PackY", "-140", "-140 e abaixo de 139,35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    ASSERT_TRUE(settings::grava_ini(ini(), c.section, c.key, c.value));
    f.load_order(c.order, 0, QString::fromUtf8(c.type));
    if (argox()) argox()->ops.clear();
    press();
    if (c.range) {
      EXPECT_EQ(f.dialogs.texts(),
                QStringList{*c.range ? off.arg(c.key, c.value, QString::fromUtf8(c.range))
                                     : no_number.arg(c.key, c.value)});
      ASSERT_FALSE(f.dialogs.shown.empty());
      EXPECT_EQ(f.dialogs.shown[0].icon, platform::MessageIcon::Exclamation);
      // Nothing reached the printer.
      EXPECT_TRUE(!argox() || argox()->ops.empty());
    } else {
      EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
      ASSERT_NE(argox(), nullptr);
      EXPECT_FALSE(argox()->of_kind(PrintOp::Text).empty());
    }
    // The default printer is current again.
    EXPECT_EQ(f.printers.current_printer(), "Zebra");
    // Blank again, the key takes its default.
    ASSERT_TRUE(settings::grava_ini(ini(), c.section, c.key, " "));
  }
}

TEST_F(MarginReading, MissingOrBlankKeysTakeTheirDefaults) {
  // The 40 x 45 mm stock: 0, 40 and 3 mm; the size stands 1.6 mm right of
  // the column's margin and 31 mm below the top.
  auto sizes = [&] {
    std::vector<QPointF> at;
    for (const PrintOp& op : argox()->of_kind(PrintOp::Text))
      if (op.font.size_pt == 32) at.emplace_back(op.x, op.y);
    return at;
  };
  for (const char* stored : {"", "Mx4045_1=\r\nMx4045_2=  \r\n", "Mx4045_1=0\r\nMx4045_2=40\r\nMx4045=3\r\n"}) {
    SCOPED_TRACE(stored);
    f.folder.write("Torvane.ini", "[Impressora]\r\nPath=" + f.folder.file("pedidos").toUtf8() +
                                      "\r\n[MargemOcultaZebra]\r\n" + stored);
    f.load_order("2000");
    if (argox()) argox()->ops.clear();
    press();
    EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
    ASSERT_NE(argox(), nullptr);
    const auto at = sizes();
    ASSERT_GE(at.size(), 2u);
    EXPECT_NEAR(at[0].x(), 0 + 1.6, 1e-4);
    EXPECT_NEAR(at[1].x(), 40 + 1.6, 1e-4);
    EXPECT_NEAR(at[0].y(), 3 + 31, 1e-4);
  }
}

}  // namespace
