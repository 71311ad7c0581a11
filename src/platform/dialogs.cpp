#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

QString program_title() { return QStringLiteral("Etiquetas"); }

QWidget* QtDialogs::owner() const {
  // Over the window the operator is using: a dialog's message must not open
  // behind it.
  QWidget* active = QApplication::activeWindow();
  return active ? active : parent_;
}

MessageAnswer QtDialogs::message(const QString& text, MessageButtons buttons, MessageIcon icon,
                                 const QString& title) {
  QMessageBox box(owner());
  box.setWindowTitle(title.isEmpty() ? program_title() : title);
  box.setText(text);
  switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
  }
  if (buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return MessageAnswer::Ok;
}

std::optional<QString> QtDialogs::pick_folder(const QString& caption, const QString& start_folder) {
  const QString folder = QFileDialog::getExistingDirectory(owner(), caption, start_folder);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void QtDialogs::set_busy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace platform
