#pragma once
// Starting another program and waiting for its end without a shell: the
// program by its absolute path, its arguments as a list, a working folder and
// a time-out, after which it is killed with every process it started.
#include <QString>
#include <QStringList>

namespace platform {

class Dialogs;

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
// is killed, so a launcher script cannot leave its real program running.
ProcessResult run_and_wait(const QString& program, const QStringList& args,
                           const QString& working_folder, int timeout_ms, Dialogs& busy,
                           const QStringList& environment = {});

}  // namespace platform
