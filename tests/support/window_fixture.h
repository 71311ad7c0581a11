#pragma once
// The real main window over a temporary program folder, a printer list and
// scripted message boxes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <utility>

#include "main_window/frm_padrao.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

namespace testing_support {

inline const QStringList kAllFonts = {"Estrangelo Edessa", "Franklin Gothic Medium", "Calibri",
                                      "Malgun Gothic Semilight"};

// Writes the six start-up pictures so no message is shown.
inline void write_startup_pictures(const TempFolder& folder) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::black);
  for (const char* name : {"treviax.jpg", "composicao.jpg", "couro.jpg", "sintetico.jpg",
                           "tecido.jpg", "siravel.jpg"})
    logo.save(folder.file(name), "JPG");
}

// A program folder ready to load orders: the start-up pictures, an orders
// folder "pedidos" holding copies of fixture orders (fixture file, order file
// name) and a settings file that points at it.
inline void prepare_program_folder(const TempFolder& folder,
                                   std::initializer_list<std::pair<QString, QString>> orders) {
  write_startup_pictures(folder);
  QDir(folder.path()).mkdir("pedidos");
  for (const auto& [fixture, name] : orders)
    QFile::copy(QString(FIXTURES_DIR) + "/orders/" + fixture, folder.file("pedidos/" + name));
  folder.write("Torvane.ini", "[Impressora]\r\nPath=" + folder.file("pedidos").toUtf8() + "\r\n");
}

struct WindowFixture {
  TempFolder folder;
  FakePrinters printers{{"Zebra", "Argox"}, QString("Zebra")};
  ScriptedDialogs dialogs;
  std::unique_ptr<main_window::FrmPadrao> window;
  int program_ended = 0;
  QString program_folder;  // the program's folder when not folder's

  WindowFixture() { printers.fonts = kAllFonts; }

  // Builds the window and runs start-up.
  main_window::FrmPadrao& start() {
    window = std::make_unique<main_window::FrmPadrao>(
        platform::Services{&printers, &dialogs, program_folder.isEmpty() ? folder.path() : program_folder});
    window->end_program = [this] { ++program_ended; };
    window->Form_Load();
    return *window;
  }

  // Shows the window and gives it the keyboard.
  void show() {
    window->show();
    QApplication::setActiveWindow(window.get());
    (void)QTest::qWaitForWindowActive(window.get());
  }

  // Types any Latin-1 text (QTest::keyClicks takes ASCII only).
  static void type(QWidget* widget, const QString& text) {
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }

  // Loads an order as the operator does: the label type, the number, Enter;
  // then chooses the item and moves the focus on, since leaving the type list
  // or the number would load the order again over the edits a test makes.
  void load_order(const QString& number, int item = 0,
                  const QString& type = QStringLiteral("Frente de Caixa")) {
    window->cmbtipo->setCurrentText(type);
    window->txtarquivo->setFocus();
    settle();
    window->txtarquivo->setText(number);
    QTest::keyClick(window->txtarquivo, Qt::Key_Return);
    settle();
    if (item != 0) {
      window->cmb_referencia->setCurrentIndex(item);
      window->carrega_gradeFc();
    }
    window->cmd_printacessorio->setFocus();
    settle();
    dialogs.shown.clear();
  }

  // Lets deferred focus moves run.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
};

}  // namespace testing_support
