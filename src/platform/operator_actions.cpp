#include "platform/operator_actions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>

namespace platform {

OperatorActions::OperatorActions(Dialogs& busy, std::chrono::milliseconds lock_wait)
    : LockWait(lock_wait), busy_(busy) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

OperatorActions::~OperatorActions() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void OperatorActions::between_tries() {
  if (!waiting_) waiting_.emplace(busy_, InputWhileWaiting::Deferred);
  waiting_->keep_painting();
}

void OperatorActions::after_waiting() { waiting_.reset(); }

bool OperatorActions::eventFilter(QObject* watched, QEvent* e) {
  // What the windows get: the style sees some of the same events again,
  // after the widget's handlers.
  if (!watched->isWidgetType() && !watched->isWindowType()) return false;
  switch (e->type()) {
    // Every key press reaches the shortcuts first, before any of its
    // handlers. Not the key press itself: one a field leaves to its window
    // reaches the window after the field's handler may have saved.
    case QEvent::ShortcutOverride:
      press_moved_focus_ = false;
      restart();
      break;
    // A mouse press moves the focus before the press itself goes anywhere,
    // and the field it leaves may save: the action begins as the focus goes
    // (not where it comes, after that save), and the press that follows
    // belongs to it.
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) {
        press_moved_focus_ = true;
        restart();
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
      if (!press_moved_focus_) restart();
      press_moved_focus_ = false;
      break;
    // The wheel moves the focus too.
    case QEvent::Wheel:
      press_moved_focus_ = false;
      break;
    // A close from the window's frame; one the program asks for is part of
    // the action that asked.
    case QEvent::Close:
      if (e->spontaneous()) restart();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace platform
