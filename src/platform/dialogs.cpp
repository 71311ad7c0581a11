#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

QString program_title() { return QStringLiteral("Etiquetas"); }

QString shown_in_message(const QString& text) {
  if (text.size() <= kMostShownInMessage) return text;
  qsizetype n = kMostShownInMessage;
  if (text[n - 1].isHighSurrogate()) --n;
  return text.left(n) + u'…';
}

QWidget* QtDialogs::owner() {
  // Over the window the operator is using: a dialog's message must not open
  // behind it, nor bring the main window over it when it closes. Right after
  // a box closes no window is active until the window system hands the
  // activation back: the window that opened that box is still the one asking.
  if (QWidget* active = QApplication::activeWindow())
    asking_ = active;
  else if (!asking_ || !asking_->isVisible())
    return parent_;
  return asking_;
}

void QtDialogs::give_back(QWidget* asking) {
  // The window that asked stays in front of the others when the box closes,
  // whatever window the system would activate next.
  if (!asking || !asking->isVisible()) return;
  asking->raise();
  asking->activateWindow();
}

MessageAnswer QtDialogs::message(const QString& text, MessageButtons buttons, MessageIcon icon,
                                 const QString& title) {
  QWidget* const asking = owner();
  QMessageBox box(asking);
  box.setWindowTitle(title.isEmpty() ? program_title() : title);
  box.setText(shown_in_message(text));
  switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
  }
  MessageAnswer answer = MessageAnswer::Ok;
  if (buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    answer = box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
  }
  give_back(asking);
  return answer;
}

std::optional<QString> QtDialogs::pick_folder(const QString& caption, const QString& start_folder) {
  QWidget* const asking = owner();
  const QString folder = QFileDialog::getExistingDirectory(asking, caption, start_folder);
  give_back(asking);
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
