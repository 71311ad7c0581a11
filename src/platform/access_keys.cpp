#include "platform/access_keys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace platform {

AccessKeys::AccessKeys() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

AccessKeys::~AccessKeys() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool AccessKeys::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::Shortcut) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  // Two buttons of one window with the same key: Qt moves the focus between them.
  if (!button || static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;
  QPointer<QAbstractButton> target(button);
  if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
  // The leave may have hidden, disabled or closed it: then there is nothing to click.
  if (target && target->isEnabled() && target->isVisible()) target->click();
  return true;
}

}  // namespace platform
