/*
 * Starts the program: the font configuration warms up while the application is built and is
 * awaited before font substitutes are installed; the printer and dialog services then go to the
 * main window.
 */
#include <QApplication>

#include "main_window/frm_padrao.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/printers.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  platform::FontConfigWarmUp fonts;
  QApplication app(argc, argv);
  fonts.wait();
  platform::install_font_substitutes();
  platform::QtPrinterSystem printers;
  platform::QtDialogs dialogs;
  platform::Services services{&printers, &dialogs, platform::executable_folder()};

  // Closing it closes every dialog it opened: the program ends with it.
  main_window::FrmPadrao window(services);
  dialogs.set_parent(&window);
  window.Form_Load();
  window.show();
  return app.exec();
}
