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

class ShippingButton : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::prepare_program_folder(
        f.folder, {{"corrugado_impressao.txt", "3000 CORRUGADO.txt"},
                   {"corrugado_departamento_impressao.txt", "3100 CORRUGADO.txt"}});
    shipping_testing::write_launcher(java, shipping_testing::Launcher::All);
    f.folder.write("Qr.jar", "stand-in");
    f.start();
    f.show();
    w().lbljava->setText(java.path());
    w().CMBPRINTER->setCurrentText("Argox");
  }
  main_window::FrmPadrao& w() { return *f.window; }
  void load_and_press(const QString& number, const QString& first = {}, const QString& last = {}) {
    w().cmbtipo->setCurrentText("Corrugado");
    w().txtarquivo->setFocus();
    WindowFixture::settle();
    w().txtarquivo->setText(number);
    QTest::keyClick(w().txtarquivo, Qt::Key_Return);
    WindowFixture::settle();
    w().cmd_printacessorio->setFocus();
    WindowFixture::settle();
    if (!first.isEmpty()) w().cmb_vol1->setCurrentText(first);
    if (!last.isEmpty()) w().cmb_vol2->setCurrentText(last);
    f.dialogs.shown.clear();
    QTest::mouseClick(w().cmd_printacessorio, Qt::LeftButton);
    WindowFixture::settle();
  }
  QStringList volume_lines() {
    QStringList out;
    if (auto* argox = f.printers.surface("Argox"))
      for (const PrintOp& op : argox->of_kind(PrintOp::Text))
        if (op.text.startsWith("Volume: ")) out << op.text;
    return out;
  }
  testing_support::TempFolder java;
  WindowFixture f;
};

TEST_F(ShippingButton, OrderWithoutDepartmentPrintsEveryVolumeWithItsPicture) {
  load_and_press("3000");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(volume_lines(), (QStringList{"Volume: 1/3", "Volume: 2/3", "Volume: 3/3"}));
  EXPECT_EQ(f.printers.surface("Argox")->of_kind(PrintOp::Picture).size(), 3u);
  EXPECT_EQ(w().txtbarra->text(), "17891000003003");
  EXPECT_EQ(w().txtdepartamento->text(), "");
  EXPECT_FALSE(w().pictqrcode.isNull());
  EXPECT_EQ(f.printers.current_printer(), "Zebra");
}

TEST_F(ShippingButton, OrderWithDepartmentPrintsTheChosenVolumes) {
  load_and_press("3100", "3", "2");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(volume_lines(), QStringList{"Volume: 3/4"});
  EXPECT_EQ(w().txtdepartamento->text(), "FEMININO");
  EXPECT_EQ(w().txtbarra->text(), "CX3100-003");
  // Only the volume being printed was asked for.
  EXPECT_TRUE(QFile::exists(f.folder.file("tmp/CX3100-003.jpg")));
  EXPECT_FALSE(QFile::exists(f.folder.file("tmp/CX3100-004.jpg")));
}

}  // namespace
