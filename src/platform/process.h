#pragma once
// Starting another program and waiting for its end without a shell: the
// program by its absolute path, its arguments as a list, a working folder and
// a time-out, after which it is killed with every process it started.
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class Dialogs;

// What becomes of the operator's keys and clicks while the program waits.
enum class InputWhileWaiting {
  // Gone, not kept for later: a click on "&Imprimir Etiquetas" during the
  // wait does not print again afterwards.
  Dropped,
  // Kept in their queue and handled in their order once the wait is over,
  // and timers wait too: the windows are painted, but the operator starts
  // nothing inside the wait, and the release of the click whose press began
  // it still clicks afterwards. Calls posted for later still run.
  Deferred,
};

// While the program waits for something outside it (another program, a lock
// another copy holds): the busy pointer shows, the windows keep being
// painted, input is dropped or deferred, and window closes are dropped.
class BusyWait : public QObject {
 public:
  explicit BusyWait(Dialogs& busy, InputWhileWaiting input = InputWhileWaiting::Dropped);
  ~BusyWait() override;
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

  // Lets the windows be painted.
  void keep_painting();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Dialogs& busy_;
  InputWhileWaiting input_;
};

enum class ProcessEnd {
  Exited,         // ended by itself; exit_code holds its status
  NotStarted,     // could not be started
  Crashed,        // ended by a signal
  TimedOut,       // still running at the time-out: killed
};

struct ProcessResult {
  ProcessEnd end = ProcessEnd::NotStarted;
  int exit_code = -1;
  bool succeeded() const { return end == ProcessEnd::Exited && exit_code == 0; }
};

// Runs program (an absolute path) with args in working_folder and waits at most
// timeout_ms. Meanwhile the windows keep being painted, the operator's keys,
// clicks and window closes are dropped, and the busy pointer shows. The
// program's input is empty and its output dropped. environment holds
// "NAME=value" entries set on top of this program's own environment. The
// program runs in a process group of its own: at the time-out the whole group
// is killed, so a launcher script cannot leave its real program running. The
// program dies with this one, also when this one is killed; what it starts in
// turn does not.
ProcessResult run_and_wait(const QString& program, const QStringList& args,
                           const QString& working_folder, int timeout_ms, Dialogs& busy,
                           const QStringList& environment = {});

}  // namespace platform
