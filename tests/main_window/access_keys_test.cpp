// A button's access key acts as a click does: the field being left runs what
// leaving it does before the button acts, in the main window and the dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "calibration/dialogos.h"
#include "orders/order_file.h"
#include "platform/dialogs.h"
#include "settings/settings_file.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::PrintOp;
using testing_support::WindowFixture;

namespace {

class AccessKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::prepare_program_folder(f.folder,
                                            {{"frente_impressao.txt", "2000 FRENTE.txt"},
                                             {"pack_acessorio.txt", "1800 PACK ACESSORIO.txt"}});
  }
  void start() {
    f.start();
    f.show();
    w().CMBPRINTER->setCurrentText("Argox");
  }
  FrmPadrao& w() { return *f.window; }
  static void focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    WindowFixture::settle();
  }
  // A key to whatever has the focus, as the operator presses it.
  static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    WindowFixture::settle();
  }
  // An access key, and whatever click it starts, through to its end (Qt's
  // own access key clicks a moment later, with the button held down meanwhile).
  static void press_access_key(Qt::Key key) {
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : QApplication::focusWidget()->window()->findChildren<QAbstractButton*>())
      buttons << b;
    press(key, Qt::AltModifier);
    for (const QPointer<QAbstractButton>& b : buttons)
      while (b && b->isDown()) QTest::qWait(10);
    WindowFixture::settle();
  }
  testing_support::RecordingPrinter* argox() { return f.printers.surface("Argox"); }
  QStringList printed_texts() {
    QStringList out;
    if (argox())
      for (const PrintOp& op : argox()->of_kind(PrintOp::Text)) out << op.text;
    return out;
  }
  WindowFixture f;
};

TEST_F(AccessKeys, AltIPrintsTheItemChosenInTheList) {
  start();
  f.load_order("2000");
  ASSERT_EQ(w().cmb_referencia->count(), 2);
  focus(w().cmbtipo);
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w().cmb_referencia);
  press(Qt::Key_Down);
  ASSERT_EQ(w().cmb_referencia->currentIndex(), 1);
  press_access_key(Qt::Key_I);
  EXPECT_EQ(QApplication::focusWidget(), w().cmd_printacessorio);
  EXPECT_EQ(w().txtcodigo->text(), "DEF5678");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  ASSERT_NE(argox(), nullptr);
  EXPECT_FALSE(argox()->of_kind(PrintOp::BeginPage).empty());
  EXPECT_TRUE(printed_texts().filter("TENIS").isEmpty()) << printed_texts().join("|").toStdString();
  // The last size printed is the chosen item's.
  EXPECT_EQ(w().lblmaster->text(), "DEF5678021");
}

TEST_F(AccessKeys, AltIPutsThePackRangeInOrderFirst) {
  start();
  f.load_order("1800", 0, "Pack Acessorio");
  ASSERT_EQ(w().txtcodigomaterial->text(), "MAT-A");
  w().cmb_vol11->setCurrentText("3");
  focus(w().cmb_vol22);
  w().cmb_vol22->setCurrentText("1");  // picked from its list: the focus stays
  press_access_key(Qt::Key_I);
  EXPECT_EQ(w().cmb_vol11->currentText(), "1");
  EXPECT_EQ(w().cmb_vol22->currentText(), "1");
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(printed_texts().filter("PACK: "), QStringList{"PACK: 10"});
  EXPECT_EQ(w().txtuc->text(), "UC0001");
}

// Real message boxes, answered as they open, so the focus goes to each box
// and comes back as it does for the operator.
class AnsweredBoxes : public platform::QtDialogs {
 public:
  platform::MessageAnswer message(const QString& text, platform::MessageButtons buttons,
                                  platform::MessageIcon icon, const QString& title) override {
    texts << text;
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    return QtDialogs::message(text, buttons, icon, title);
  }
  QStringList texts;
};

TEST_F(AccessKeys, AnOrderNumberTypedThenAltILooksTheOrderUpOnceAndPrintsNothing) {
  AnsweredBoxes boxes;
  f.window = std::make_unique<FrmPadrao>(platform::Services{&f.printers, &boxes, f.folder.path()});
  boxes.set_parent(f.window.get());
  w().Form_Load();
  f.show();
  w().CMBPRINTER->setCurrentText("Argox");
  f.load_order("2000");
  boxes.texts.clear();
  focus(w().txtarquivo);
  QTest::keyClicks(w().txtarquivo, "9999");
  press_access_key(Qt::Key_I);
  // The box took the focus and gave it back: the leave ran once.
  EXPECT_EQ(boxes.texts,
            QStringList{orders::msg_pedido_nao_localizado("9999", f.folder.file("pedidos"))});
  EXPECT_EQ(argox(), nullptr);
  EXPECT_EQ(w().cmb_referencia->count(), 0);
  f.window.reset();  // before the boxes it asks
}

struct DialogCase {
  const char* type;
  const char* dialog;
  std::function<QLineEdit*(calibration::DialogoDuasColunas&)> box;
  const char* key;
};

TEST_F(AccessKeys, ADialogsAltGSavesWhatWasTypedInTheFocusedBox) {
  start();
  f.load_order("2000");
  const DialogCase cases[] = {
      {"Frente de Caixa", "FrmMargensCxZPL45", [](auto& d) { return d.txtmargemsuperior; }, "Mx4045"},
      {"Oculta", "FrmMargensOcultaZPL2", [](auto& d) { return d.txtmargem2; }, "Margem_oculta11"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.dialog);
    w().cmbtipo->setCurrentText(QString::fromUtf8(c.type));
    focus(w().cmd_printacessorio);
    press_access_key(Qt::Key_C);
    // The save closes the dialog, which may be deleted once events run.
    QPointer<calibration::DialogoDuasColunas> d =
        qobject_cast<calibration::DialogoDuasColunas*>(w().dialogs().find(c.dialog));
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QLineEdit* box = c.box(*d);
    focus(box);
    QTest::keyClicks(box, "7,5");
    press_access_key(Qt::Key_G);
    EXPECT_EQ(settings::pega_ini(f.folder.file("Torvane.ini"), "MargemOcultaZebra", c.key), "7,5");
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    WindowFixture::settle();
    QApplication::setActiveWindow(&w());
  }
}

}  // namespace
