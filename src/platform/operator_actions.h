#pragma once
// The operator's actions on the program's windows, one at a time. An action
// begins with a press of a mouse button or a key, or with a window closed
// from its frame, and holds all that the press sets off: the leave of the
// field the focus comes from, the click at the button's release, the focus
// moved on after Enter, the saves they make. The saves of one action wait for
// the settings lock once: all together at most one lock wait, the windows
// painted meanwhile and the operator's input kept until it is over.
#include <QObject>
#include <chrono>
#include <optional>

#include "platform/files.h"
#include "platform/process.h"

namespace platform {

class Dialogs;

class OperatorActions : public QObject, public LockWait {
 public:
  OperatorActions(Dialogs& busy, std::chrono::milliseconds lock_wait);
  ~OperatorActions() override;

  // The windows are painted, the operator's input waits for the end of the
  // action's wait and the busy pointer shows.
  void between_tries() override;
  void after_waiting() override;
  // A save of the current action is waiting for the lock.
  bool waiting() const { return waiting_.has_value(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Dialogs& busy_;
  std::optional<BusyWait> waiting_;
  // The mouse press being delivered began the action when it moved the focus.
  bool press_moved_focus_ = false;
};

}  // namespace platform
