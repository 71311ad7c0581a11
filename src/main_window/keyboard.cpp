// Keyboard navigation: Enter and the arrows move between fields like Tab,
// except in a selection list, which keeps its arrows while it has the focus.
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include "main_window/frm_padrao.h"

namespace main_window {

void FrmPadrao::connect_keyboard() {
  for (ListaSelecao* l : {cmbtipo, cmb_referencia, cmb_referencia1, cmbprodutopack}) {
    connect(l, &ListaSelecao::entered, this, [this] { key_preview_ = false; });
    connect(l, &ListaSelecao::left, this, [this] { key_preview_ = true; });
  }
  for (ListaSelecao* l : {cmb_referencia, cmb_referencia1, cmbprodutopack})
    connect(l, &ListaSelecao::enter_pressed, this, [this] { proximo(13); });
  connect(cmbtipo, &ListaSelecao::enter_pressed, this, [this] { enter_no_tipo(); });
}

void FrmPadrao::proximo(int code) {
  if (code != 13 && code != 40 && code != 38) return;
  const bool forward = code != 38;
  // Like an injected keystroke: it acts after the current key event and all
  // that its handlers do. A message box still open takes the keystroke.
  QTimer::singleShot(0, this, [this, code, forward] {
    if (QApplication::activeModalWidget() != nullptr) return;
    // A save of this key's handler waits for the lock with the windows
    // painted: the focus moves, and a field is left, once it is done.
    if (acoes_.waiting()) {
      proximo(code);
      return;
    }
    focusNextPrevChild(forward);
  });
}

void FrmPadrao::enter_no_tipo() {
  QTimer::singleShot(0, this, [this] {
    if (QApplication::activeModalWidget() != nullptr) return;
    if (QApplication::focusWidget() != cmbtipo) {
      focusNextPrevChild(true);
      return;
    }
    // Leaving the list loads the order as the type chosen, which may show
    // another item panel: a move chosen before that would land in the panel
    // being hidden, and the focus would fall past the panels. So the leave
    // runs first, once, and the focus goes where it leaves the window.
    sai_de_cmbtipo();
    const QScopedValueRollback<bool> deixado(cmbtipo_deixado_, true);
    if (QWidget* destino = proximo_do_tipo(); destino->isVisible() && destino->isEnabled())
      destino->setFocus(Qt::TabFocusReason);
    else
      focusNextPrevChild(true);
  });
}

bool FrmPadrao::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !key_preview_) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  // Each key once, at the field that has the focus in this window.
  if (!w || w != QApplication::focusWidget() || w->window() != this) return false;
  switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: proximo(13); break;
    case Qt::Key_Down: proximo(40); break;
    case Qt::Key_Up: proximo(38); break;
    default: break;
  }
  return false;  // the key still reaches the field
}

}  // namespace main_window
