#pragma once
// The real main window with fixture orders, the recording printers and the
// scripted message boxes, and the calibration dialogs it opens.
#include <gtest/gtest.h>

#include <QDir>

#include "main_window/frm_padrao.h"
#include "settings/settings_file.h"
#include "support/window_fixture.h"

namespace calibration_test {

using main_window::FrmPadrao;
using testing_support::PrintOp;
using testing_support::WindowFixture;

class Calibration : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::prepare_program_folder(f.folder,
                                            {{"frente_impressao.txt", "2000 FRENTE.txt"},
                                             {"pack_acessorio.txt", "1800 PACK ACESSORIO.txt"},
                                             {"corrugado.txt", "1500 CORRUGADO.txt"},
                                             {"acessorio.txt", "1700 ACESSORIO.txt"}});
    f.start();
    f.show();
    w().CMBPRINTER->setCurrentText("Argox");
  }

  FrmPadrao& w() { return *f.window; }
  QString ini() const { return f.folder.file("Torvane.ini"); }
  QString key(const QString& section, const QString& name) {
    return settings::pega_ini(ini(), section, name, "(missing)");
  }
  // A settings file that cannot be written: a folder where it should be.
  void make_settings_unwritable() {
    QFile::remove(ini());
    QDir(f.folder.path()).mkdir("Torvane.ini");
  }

  // Presses "&Calibrar Etiquetas" with the label type chosen; the dialog of
  // that name as the registry holds it afterwards.
  template <typename Dialogo>
  Dialogo* calibrate(const QString& type, const QString& name) {
    w().cmbtipo->setCurrentText(type);
    QTest::mouseClick(w().cmd_calibra, Qt::LeftButton);
    WindowFixture::settle();
    return qobject_cast<Dialogo*>(w().dialogs().find(name));
  }

  testing_support::RecordingPrinter* argox() { return f.printers.surface("Argox"); }

  WindowFixture f;
};

// The dialog was closed: hidden now, deleted once events run.
inline bool closed(const QPointer<QWidget>& dialog) { return !dialog || !dialog->isVisible(); }

}  // namespace calibration_test
