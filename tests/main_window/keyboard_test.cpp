/*
 * Drives the main window with synthetic key presses. It checks where Enter, Shift+Enter and the
 * arrows move the focus, which characters the filtered fields accept, how a field looks when it
 * takes the focus, and where Enter in the type list lands after a reload. Each fixture starts the
 * window on a prepared folder and shows it. The helpers send each key to whichever widget holds
 * the focus, then settle the window before anything is read. The last test calls the character
 * filters directly on every single-byte code.
 */
#include <gtest/gtest.h>

#include <QClipboard>

#include "main_window/fields.h"
#include "orders/order_file.h"
#include "support/window_fixture.h"

using namespace main_window;
using testing_support::WindowFixture;

namespace {

class Keyboard : public ::testing::Test {
 protected:
  // Writes the startup pictures into the fixture folder before the window starts, then shows the
  // window so that focus changes take effect.
  void SetUp() override {
    testing_support::write_startup_pictures(f.folder);
    f.start();
    f.show();
  }
  FrmPadrao& w() { return *f.window; }
  // Gives the widget the focus without a key or mouse event, then settles so the window's focus
  // handlers have run before the next press.
  void focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    WindowFixture::settle();
  }
  // Sends the key to whichever widget holds the focus at that moment, so a press after a focus
  // move lands where that move left it.
  void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    WindowFixture::settle();
  }
  WindowFixture f;
};

TEST_F(Keyboard, EnterDownAndUpMoveThroughTheTabOrder) {
  struct Case {
    const char* name;
    bool company_panel;
    std::function<QWidget*(FrmPadrao&)> from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::function<QWidget*(FrmPadrao&)> to;
  };
  // Each case sets the company panel, focuses `from`, presses the key and expects the focus on
  // `to`. Shift does not reverse Enter. Up from the order number goes to the lot field while the
  // company panel shows, but wraps to the printer list while it is hidden.
  const Case cases[] = {
      {"Enter in the order number", false, [](FrmPadrao& w) { return w.txtarquivo; }, Qt::Key_Return, {}, [](FrmPadrao& w) { return w.cmbtipo; }},
      {"Down in the order number", false, [](FrmPadrao& w) { return w.txtarquivo; }, Qt::Key_Down, {}, [](FrmPadrao& w) { return w.cmbtipo; }},
      {"Shift+Enter moves forward", false, [](FrmPadrao& w) { return w.txtarquivo; }, Qt::Key_Return, Qt::ShiftModifier, [](FrmPadrao& w) { return w.cmbtipo; }},
      {"Up with the company panel", true, [](FrmPadrao& w) { return w.txtarquivo; }, Qt::Key_Up, {}, [](FrmPadrao& w) { return w.txtlote; }},
      {"Up without it wraps back", false, [](FrmPadrao& w) { return w.txtarquivo; }, Qt::Key_Up, {}, [](FrmPadrao& w) { return w.CMBPRINTER; }},
      {"Enter in the type, panel shown", true, [](FrmPadrao& w) { return w.cmbtipo; }, Qt::Key_Return, {}, [](FrmPadrao& w) { return w.txtcliente; }},
      {"Enter in the type, panel hidden", false, [](FrmPadrao& w) { return w.cmbtipo; }, Qt::Key_Return, {}, [](FrmPadrao& w) { return w.cmb_referencia; }},
  };
  for (const Case& c : cases) {
    // The cases share one window, so each case sets the panel's visibility itself rather than
    // inheriting the previous one.
    w().Frame2->setVisible(c.company_panel);
    focus(c.from(w()));
    press(c.key, c.mods);
    EXPECT_EQ(QApplication::focusWidget(), c.to(w())) << c.name;
  }
}

TEST_F(Keyboard, EnterInASizeBoxMovesToTheNextShownBox) {
  // Only sizes 0 and 2 get quantities, so after the refresh Enter in box 0 passes over box 1 to
  // box 2 and leaves the typed 3 as it was.
  w().txtnumero[0]->setText("3");
  w().txtnumero[2]->setText("4");
  w().EXIBE_ITENS();
  focus(w().txtnumero[0]);
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w().txtnumero[2]);
  EXPECT_EQ(w().txtnumero[0]->text(), "3");
}

TEST_F(Keyboard, ArrowsInTheTypeListChooseTypesAndKeepTheFocus) {
  focus(w().cmbtipo);
  // key_preview is off while the type list has the focus, so the arrows reach the list itself; it
  // is on again once the focus leaves.
  EXPECT_FALSE(w().key_preview());
  press(Qt::Key_Down);
  EXPECT_EQ(w().cmbtipo->currentText(), "Corrugado");
  // Down then Up returns to the same entry, and neither arrow moves the focus away.
  press(Qt::Key_Down);
  press(Qt::Key_Up);
  EXPECT_EQ(w().cmbtipo->currentText(), "Corrugado");
  EXPECT_EQ(QApplication::focusWidget(), w().cmbtipo);
  focus(w().txtarquivo);
  EXPECT_TRUE(w().key_preview());
}

TEST_F(Keyboard, DownInThePrinterListChoosesAndMovesOn) {
  focus(w().CMBPRINTER);
  // Unlike in the type list, Down here both picks the next printer and moves the focus on.
  ASSERT_EQ(w().CMBPRINTER->currentText(), "Zebra");
  press(Qt::Key_Down);
  EXPECT_EQ(w().CMBPRINTER->currentText(), "Argox");
  EXPECT_NE(QApplication::focusWidget(), w().CMBPRINTER);
}

TEST_F(Keyboard, DigitsOnlyFieldsDropEverythingElse) {
  w().txtnumero[0]->setText("1");
  w().EXIBE_ITENS();
  w().txtnumero[0]->clear();
  focus(w().txtnumero[0]);
  // Letters, minus, comma, point and space are dropped as they are typed, so "1a-,. 2" keeps only
  // "12"; Backspace still edits.
  QTest::keyClicks(w().txtnumero[0], "1a-,. 2");
  EXPECT_EQ(w().txtnumero[0]->text(), "12");
  QTest::keyClick(w().txtnumero[0], Qt::Key_Backspace);
  EXPECT_EQ(w().txtnumero[0]->text(), "1");
  focus(w().txtlote);
  QTest::keyClicks(w().txtlote, "x7");
  EXPECT_EQ(w().txtlote->text(), "7");
}

// Qt gives Delete the text "\x7f": it is an editing key, not a typed
// character, in every field with a filter.
TEST_F(Keyboard, DeleteAndTheEditingKeysWorkInFilteredFields) {
  // A quantity in size 0 and the three shown panels make every listed field visible, so each one
  // can take the focus.
  w().txtnumero[0]->setText("1");
  w().EXIBE_ITENS();
  w().Frame2->show();
  w().framepdf->show();
  w().frmPackAcessorio->show();
  const std::pair<QLineEdit*, const char*> fields[] = {
      {w().txtnumero[0], "txtnumero(0)"}, {w().TXTOCULTAS, "TXTOCULTAS"}, {w().txtlote, "txtlote"},
      {w().txtx1, "txtx1"}, {w().txtmax, "txtmax"}, {w().txt190, "txt190"},
      {w().txtcliente, "txtcliente"}};
  for (const auto& [field, name] : fields) {
    SCOPED_TRACE(name);
    focus(field);
    // Each field starts as "123" with the cursor before the 1. Delete leaves "23", End and
    // Backspace leave "2", undo restores "23", and select-all covers it.
    field->setText("123");
    field->setCursorPosition(0);
    // As the window system sends it.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(field->text(), "23");
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "2");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "23");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "23");
  }
  // Pasting into a digits-only field keeps the digits, as typing would.
  QGuiApplication::clipboard()->setText("4 x-5,6");
  focus(w().txtnumero[0]);
  w().txtnumero[0]->clear();
  // With "4 x-5,6" on the clipboard, the space, x, minus and comma go, leaving "456".
  QTest::keyClick(w().txtnumero[0], Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w().txtnumero[0]->text(), "456");
}

TEST_F(Keyboard, UpperCaseFieldsUpperCaseAccentedLetters) {
  w().Frame2->show();
  focus(w().txtcliente);
  // Accented lower-case letters become their capitals while spaces and digits pass, so "ação 1b"
  // becomes "AÇÃO 1B".
  WindowFixture::type(w().txtcliente, QString::fromUtf8("ação 1b"));
  EXPECT_EQ(w().txtcliente->text(), QString::fromUtf8("AÇÃO 1B"));
  focus(w().txtarquivo);
  w().txtarquivo->clear();
  // The order number field upper-cases as well, so the ç before the digits becomes Ç.
  WindowFixture::type(w().txtarquivo, QString::fromUtf8("ç12"));
  EXPECT_EQ(w().txtarquivo->text(), QString::fromUtf8("Ç12"));
}

TEST_F(Keyboard, FocusColoursAndSelectsTheTrimmedLength) {
  w().Frame2->show();
  // The trimmed text "AB CD" is five characters long, so the focus selects the first five
  // characters of the untrimmed text, spaces included.
  w().txtcliente->setText("  AB CD  ");
  focus(w().txtcliente);
  EXPECT_EQ(w().txtcliente->selectedText(), "  AB ");  // as long as "AB CD", from the start
  // Focus also paints the field's base colour light yellow, and leaving the field restores white.
  EXPECT_EQ(w().txtcliente->palette().color(QPalette::Base), QColor(255, 255, 192));
  focus(w().txtarquivo);
  EXPECT_EQ(w().txtcliente->palette().color(QPalette::Base), QColor(255, 255, 255));
}

// Enter in the type list after the arrows chose a type of another item panel.
// Leaving the list loads the order again as that type, which shows its panel;
// Enter lands on that panel's item list, or on the company field while its
// panel shows. Without an order number nothing loads and the panel on show
// stays: Enter lands on its list.
class TypeEnter : public ::testing::Test {
 protected:
  void SetUp() override {
    // Order 7000 has a file for each of four types, while order 7100 has only a front file, which
    // the once-only test relies on.
    testing_support::prepare_program_folder(f.folder, {{"frente.txt", "7000 FRENTE.txt"},
                                                       {"acessorio.txt", "7000 ACESSORIO.txt"},
                                                       {"corrugado.txt", "7000 CORRUGADO.txt"},
                                                       {"pack_acessorio.txt", "7000 PACK ACESSORIO.txt"},
                                                       {"frente.txt", "7100 FRENTE.txt"}});
    f.start();
    f.show();
  }
  FrmPadrao& w() { return *f.window; }
  // Corrugado and Pack Acessorio each have their own panel. Every other type shares Frame1, so
  // those types count as one panel.
  QGroupBox* panel(const QString& type) {
    if (type == "Corrugado") return w().Frame3;
    if (type == "Pack Acessorio") return w().frmPackAcessorio;
    return w().Frame1;
  }
  QWidget* item_list(const QString& type) {
    if (type == "Corrugado") return w().cmb_referencia1;
    if (type == "Pack Acessorio") return w().cmbprodutopack;
    return w().cmb_referencia;
  }
  // The type list's focus, the arrows from its type to `to`, then Enter.
  void choose_and_enter(const QString& to) {
    w().cmbtipo->setFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    // The index difference gives both the number of presses and their direction: going from index
    // 1 to index 4 takes three Down presses, and from 4 to 1 takes three Up presses.
    const int steps = w().cmbtipo->findText(to) - w().cmbtipo->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
      QTest::keyClick(w().cmbtipo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    // These checks confirm that the arrows changed the type without moving the focus, so the Enter
    // below is what first leaves the list.
    ASSERT_EQ(w().cmbtipo->currentText(), to);
    ASSERT_EQ(QApplication::focusWidget(), w().cmbtipo);
    QTest::keyClick(w().cmbtipo, Qt::Key_Return);
    WindowFixture::settle();
  }
  WindowFixture f;
};

TEST_F(TypeEnter, EnterLandsOnTheItemListOfThePanelShownAfterTheTypeChange) {
  const QStringList types = {"Frente de Caixa", "Corrugado", QString::fromUtf8("Acessório"),
                             "Oculta",          "Tag",       "Pack Acessorio"};
  // Of the 36 type pairs, 18 change panel: each of the four Frame1 types to the two others, plus
  // five each from Corrugado and Pack Acessorio. These run under four combinations of order number
  // and company panel, 72 runs in all.
  for (const bool order : {true, false}) {
    for (const bool company : {false, true}) {
      for (const QString& from : types) {
        for (const QString& to : types) {
          if (panel(from) == panel(to)) continue;
          SCOPED_TRACE(testing::Message() << (order ? "order" : "no order") << ", company panel "
                                          << (company ? "shown" : "hidden") << ": "
                                          << from.toStdString() << " -> " << to.toStdString());
          w().Frame2->setVisible(company);
          f.load_order("7000", 0, from);
          ASSERT_TRUE(panel(from)->isVisible());
          // With the number cleared nothing reloads, so the starting panel must stay on show.
          if (!order) w().txtarquivo->clear();
          choose_and_enter(to);
          const QString shown = order ? to : from;
          EXPECT_TRUE(panel(shown)->isVisible());
          // The company field takes the focus over the item list whenever its panel shows; on
          // failure the message prints the focused widget's class.
          EXPECT_EQ(QApplication::focusWidget(), company ? w().txtcliente : item_list(shown))
              << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
          EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join("|").toStdString();
        }
      }
    }
  }
}

// The order is loaded once for the Enter: a type whose file is missing says
// so once, and the panel on show keeps the focus's place.
TEST_F(TypeEnter, TheTypesOrderIsLoadedOnceAndAMissingOneSaidOnce) {
  // Order 7100 has no shipping-box file, so the reload after Enter reports the missing file while
  // the front panel and its item list remain.
  f.load_order("7100", 0, "Frente de Caixa");
  choose_and_enter("Corrugado");
  EXPECT_EQ(f.dialogs.texts(), QStringList{orders::kArquivoNaoLocalizado.toString()})
      << f.dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(w().Frame1->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w().cmb_referencia);
}

TEST(CharacterFilters, NumeroAndMaisOnWindows1252Codes) {
  for (int c = 0; c < 256; ++c) {
    // Only the digits and codes 8 and 1 come back unchanged; every other of the 256 codes, accents
    // included, maps to 0.
    const bool passes = (c >= '0' && c <= '9') || c == 8 || c == 1;
    EXPECT_EQ(Numero(c), passes ? c : 0) << c;
  }
  EXPECT_EQ(Mais(0xE7), 0xC7);  // ç -> Ç
  EXPECT_EQ(Mais(0xE3), 0xC3);  // ã -> Ã
  // Each Windows-1252 lower-case letter sits 0x20 above its capital (0xE7 - 0x20 = 0xC7), while
  // digits and codes such as 13 come back as they are.
  EXPECT_EQ(Mais('a'), 'A');
  EXPECT_EQ(Mais('5'), '5');
  EXPECT_EQ(Mais(13), 13);
  EXPECT_EQ(Mais(0xDF), 0xDF);  // ß has no one-letter upper case
}

}  // namespace
