#include "platform/process.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/dialogs.h"

namespace platform {

namespace {

constexpr int kKillWaitMs = 5000;

// Restores the pointer however the wait ends.
struct BusyPointer {
  explicit BusyPointer(Dialogs& d) : dialogs(d) { dialogs.set_busy(true); }
  ~BusyPointer() { dialogs.set_busy(false); }
  Dialogs& dialogs;
};

}  // namespace

ProcessResult run_and_wait(const QString& program, const QStringList& args,
                           const QString& working_folder, int timeout_ms, Dialogs& busy) {
  BusyPointer pointer(busy);
  QProcess process;
  process.setProgram(program);
  process.setArguments(args);
  process.setWorkingDirectory(working_folder);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());

  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);

  process.start();
  if (!process.waitForStarted()) return {ProcessEnd::NotStarted, -1};
  timer.start(timeout_ms);
  // Painting and timers go on; keys and clicks wait until the program ends.
  if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);

  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(kKillWaitMs);
    return {ProcessEnd::TimedOut, -1};
  }
  if (process.exitStatus() == QProcess::CrashExit) return {ProcessEnd::Crashed, -1};
  return {ProcessEnd::Exited, process.exitCode()};
}

}  // namespace platform
