/*
 * Dialogs are held by QPointer, so one deleted elsewhere reads as null: find returns nullptr,
 * is_open gives false and close_all skips it.
 */
#include "main_window/dialog_registry.h"

namespace main_window {

// A second add under the same name replaces the entry without closing the first dialog.
void DialogRegistry::add(const QString& name, QWidget* dialog) { dialogs_[name] = dialog; }

QWidget* DialogRegistry::find(const QString& name) const {
  const auto it = dialogs_.find(name);
  return it == dialogs_.end() ? nullptr : it->second.data();
}

bool DialogRegistry::is_open(const QString& name) const {
  const QWidget* d = find(name);
  return d && d->isVisible();
}

void DialogRegistry::close_if_open(const QString& name) {
  if (QWidget* d = find(name); d && d->isVisible()) d->close();
}

void DialogRegistry::close_all() {
  for (auto& [name, dialog] : dialogs_)
    if (dialog) dialog->close();
}

}  // namespace main_window
