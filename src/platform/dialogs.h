#pragma once
// Message boxes, the folder picker and the busy pointer.
#include <QString>
#include <optional>

#include <QPointer>
#include <QWidget>

namespace platform {

enum class MessageIcon { None, Question, Critical, Exclamation, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // An empty title shows the program's title.
  virtual MessageAnswer message(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                                MessageIcon icon = MessageIcon::None,
                                const QString& title = QString()) = 0;
  // The chosen folder, or nullopt when the operator cancels.
  virtual std::optional<QString> pick_folder(const QString& caption,
                                             const QString& start_folder) = 0;
  virtual void set_busy(bool busy) = 0;
};

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }
  MessageAnswer message(const QString& text, MessageButtons buttons, MessageIcon icon,
                        const QString& title) override;
  std::optional<QString> pick_folder(const QString& caption, const QString& start_folder) override;
  void set_busy(bool busy) override;

 private:
  QWidget* owner();
  void give_back(QWidget* asking);
  QWidget* parent_;
  QPointer<QWidget> asking_;  // the window the last box opened over
};

QString program_title();

// What a message box shows of its text: a datum of any length quoted from an
// order (a code, a price) must not freeze the window for minutes laying it
// out, so a text longer than kMostShownInMessage characters shows its start
// and "…".
inline constexpr qsizetype kMostShownInMessage = 500;
QString shown_in_message(const QString& text);

}  // namespace platform
