#pragma once
// The modeless dialogs the main window opens, by name, so that printing and
// closing can close the ones they must. Dialogs are parentless top-levels
// that read the main window: closing it closes them all.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

namespace main_window {

class DialogRegistry {
 public:
  // Keeps the dialog under its name; the caller shows it.
  void add(const QString& name, QWidget* dialog);
  QWidget* find(const QString& name) const;
  bool is_open(const QString& name) const;
  // Closes the dialog of that name when it is open.
  void close_if_open(const QString& name);
  // Closes every dialog still there, open or hidden, unsaved.
  void close_all();

 private:
  std::map<QString, QPointer<QWidget>> dialogs_;
};

}  // namespace main_window
