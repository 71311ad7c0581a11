// The print button with a shipping-box order loaded: the window hands the
// panel, the volume list and both pickers to the run, and gets back the last
// box code and its department field as they were.
#include <gtest/gtest.h>

#include <QDir>

#include "labels/shipping_fixture.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

using testing_support::PrintOp;
using testing_support::WindowFixture;

namespace {

// Each test starts from a shown window with the two shipping-box sample orders in the program
// folder, a launcher in its own folder named by lbljava, and Argox picked as the printer.
class ShippingButton : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies the two sample files in as order files 3000 and 3100; the first test loads 3000 and
    // the second loads 3100.
    testing_support::prepare_program_folder(
        f.folder, {{"corrugado_impressao.txt", "3000 CORRUGADO.txt"},
                   {"corrugado_departamento_impressao.txt", "3100 CORRUGADO.txt"}});
    // The launcher goes in the separate java folder; the refusal test takes a missing args file
    // there as the sign that no run took place.
    shipping_testing::write_launcher(java, shipping_testing::Launcher::All);
    f.folder.write("Qr.jar", "stand-in");
    f.start();
    f.show();
    // Set after start(), so this folder replaces whatever start-up put in lbljava.
    w().lbljava->setText(java.path());
    w().CMBPRINTER->setCurrentText("Argox");
  }
  main_window::FrmPadrao& w() { return *f.window; }
  // Loads the order as an operator would: Enter in txtarquivo, then focus moves to the print
  // button, which leaves the field. settle() after each step lets the queued focus and key events
  // run before the next step.
  void load_and_press(const QString& number, const QString& first = {}, const QString& last = {}) {
    w().cmbtipo->setCurrentText("Corrugado");
    w().txtarquivo->setFocus();
    WindowFixture::settle();
    w().txtarquivo->setText(number);
    QTest::keyClick(w().txtarquivo, Qt::Key_Return);
    WindowFixture::settle();
    w().cmd_printacessorio->setFocus();
    WindowFixture::settle();
    // An empty argument leaves that picker as the load filled it.
    if (!first.isEmpty()) w().cmb_vol1->setCurrentText(first);
    if (!last.isEmpty()) w().cmb_vol2->setCurrentText(last);
    // Clearing here makes later dialog checks see only what the press showed.
    f.dialogs.shown.clear();
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
  }
  // Returns the "Volume: " text lines drawn on the Argox surface, in order; the list is empty when
  // Argox was never printed on.
  QStringList volume_lines() {
    QStringList out;
    if (auto* argox = f.printers.surface("Argox"))
      for (const PrintOp& op : argox->of_kind(PrintOp::Text))
        if (op.text.startsWith("Volume: ")) out << op.text;
    return out;
  }
  // Declared before f, so it is built before the window fixture and removed after it.
  testing_support::TempFolder java;
  WindowFixture f;
};

// Order 3000 has no department: all three volumes print with one picture each, and no message
// appears.
TEST_F(ShippingButton, OrderWithoutDepartmentPrintsEveryVolumeWithItsPicture) {
  load_and_press("3000");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(volume_lines(), (QStringList{"Volume: 1/3", "Volume: 2/3", "Volume: 3/3"}));
  EXPECT_EQ(f.printers.surface("Argox")->of_kind(PrintOp::Picture).size(), 3u);
  // After the run txtbarra holds the last box code and txtdepartamento stays empty.
  EXPECT_EQ(w().txtbarra->text(), "17891000003003");
  EXPECT_EQ(w().txtdepartamento->text(), "");
  EXPECT_FALSE(w().pictqrcode.isNull());
  // Argox was picked in the combo, yet the current printer reads Zebra after the run.
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
}

TEST_F(ShippingButton, OrderWithDepartmentPrintsTheChosenVolumes) {
  // First volume 3 and last volume 2: only 3/4 prints.
  load_and_press("3100", "3", "2");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(volume_lines(), QStringList{"Volume: 3/4"});
  // The department field of order 3100 comes back filled.
  EXPECT_EQ(w().txtdepartamento->text(), "FEMININO");
  EXPECT_EQ(w().txtbarra->text(), "CX3100-003");
  // The item's whole range was asked for, whatever part of it prints.
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(QFile::exists(f.folder.file(QString("tmp/CX3100-%1.jpg").arg(n, 3, 10, QChar('0')))));
  // Only the four numbered pictures are made.
  EXPECT_FALSE(QFile::exists(f.folder.file("tmp/CX3100-B01.jpg")));
}

// A volume field that is not n/N from 1 up is named when the order loads, and
// again when the print button is pressed; nothing prints.
TEST_F(ShippingButton, VolumeFieldsThatAreNotARangeFromOneAreRefused) {
  // A bare number, a zero total, a zero-padded zero first volume and a plain zero first volume,
  // each refused in turn.
  for (const char* volume : {"2", "0/0", "00/03", "0/3"}) {
    SCOPED_TRACE(volume);
    // The fourteenth field, under the Volume heading, holds the value tried; the order is
    // rewritten under the same number 3200 for each value.
    f.folder.write("pedidos/3200 CORRUGADO.txt",
                   QByteArray("CORRUGADO 3200 TREVIA\r\n"
                              "Qtde;x;Master;Fornecedor;Cor;Descricao;Caixa;x;Grade;Qtdes;Total;"
                              "Semana;Destino;Volume;Sem2;x;x\r\n"
                              "12;x;C320;FORNECEDOR;PRETO;BOTA;17891000003201;x;34 35;6 6;12;45;LOJA;") +
                       volume + ";46;;\r\nTOTAL;;;\r\n");
    const QString message = QString("Faixa de volumes inválida: ") + volume;
    w().cmbtipo->setCurrentText("Corrugado");
    w().txtarquivo->setFocus();
    WindowFixture::settle();
    w().txtarquivo->setText("3200");
    f.dialogs.shown.clear();
    QTest::keyClick(w().txtarquivo, Qt::Key_Return);
    WindowFixture::settle();
    w().cmd_printacessorio->setFocus();
    WindowFixture::settle();
    // Each load of the item says it (the Enter, and leaving the field).
    EXPECT_FALSE(f.dialogs.texts().isEmpty());
    for (const QString& shown : f.dialogs.texts()) EXPECT_EQ(shown, message);
    // The item still loads, so the refusal at the press comes from the volume check alone.
    ASSERT_EQ(w().txtcodigo1->text(), "C320");
    f.dialogs.shown.clear();
    // Surfaces opened before the press are skipped; any surface the press opened must have no page
    // begun.
    const size_t surfaces = f.printers.surfaces.size();
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
    EXPECT_EQ(f.dialogs.texts(), QStringList{message});
    for (size_t i = surfaces; i < f.printers.surfaces.size(); ++i)
      EXPECT_TRUE(f.printers.surfaces[i]->of_kind(PrintOp::BeginPage).empty());
    EXPECT_FALSE(QFile::exists(java.file("args")));
  }
}

}  // namespace
