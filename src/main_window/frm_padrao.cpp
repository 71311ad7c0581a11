/*
 * Builds the operator's main window and wires it for use. The constructor takes the services and
 * creates the start-up printer list from their printer source. It also creates the operator-action
 * lock wait and the picture surfaces before any widget exists. Then it builds the widgets, the tab
 * order and the signal connections, in that order. The resize handler keeps the window at its
 * fixed size.
 */
#include "main_window/frm_padrao.h"

#include <QApplication>

#include "labels/box_front/box_front_pictures.h"
#include "labels/box_front/pack_accessory.h"
#include "platform/profile.h"

namespace main_window {

FrmPadrao::FrmPadrao(platform::Services services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      startup_printers_(std::make_unique<platform::StartupPrinterList>(*services_.printers)),
      acoes_(*services_.dialogs, platform::kProfileLockWait),
      box_front_surfaces_(std::make_unique<labels::box_front::BoxFrontSurfaces>()),
      pack_surfaces_(std::make_unique<labels::box_front::PackAccessorySurfaces>()) {
  // Exits the event loop with code 0; tests may replace this callable before pressing "&Sair".
  end_program = [] { QCoreApplication::exit(0); };
  build_ui();
  build_tab_order();
  connect_handlers();
  // The filter sees key presses of every widget in the application; eventFilter acts only on the
  // focused field of this window.
  qApp->installEventFilter(this);
}

// The dialogs read this window: none may outlive it.
FrmPadrao::~FrmPadrao() { dialogs_.close_all(); }

void FrmPadrao::connect_handlers() {
  connect_keyboard();
  connect_grid_events();
  connect_panel_events();
  connect(cmd_sair, &QPushButton::clicked, this, &FrmPadrao::cmd_sair_Click);
  connect(cmd_printacessorio, &QPushButton::clicked, this, &FrmPadrao::cmd_printacessorio_Click);
  connect(cmd_calibra, &QPushButton::clicked, this, &FrmPadrao::cmd_calibra_Click);
  connect(cmd_parametro, &QPushButton::clicked, this, &FrmPadrao::cmd_parametro_Click);
  connect_order_triggers();
}

void FrmPadrao::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Any other size while not minimized is undone, so an 800 x 600 resize returns to 750 x 671.
  if (!isMinimized() && size() != QSize(kWindowWidth, kWindowHeight))
    resize(kWindowWidth, kWindowHeight);
}

}  // namespace main_window
