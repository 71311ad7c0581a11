#include "platform/process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/dialogs.h"

namespace platform {

namespace {

constexpr int kKillWaitMs = 5000;

}  // namespace

BusyWait::BusyWait(Dialogs& busy, InputWhileWaiting input) : busy_(busy), input_(input) {
  busy_.set_busy(true);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

BusyWait::~BusyWait() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  busy_.set_busy(false);
}

void BusyWait::keep_painting() {
  if (!QCoreApplication::instance()) return;
  if (input_ == InputWhileWaiting::Dropped)
    QCoreApplication::processEvents();
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
}

bool BusyWait::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

ProcessResult run_and_wait(const QString& program, const QStringList& args,
                           const QString& working_folder, int timeout_ms, Dialogs& busy,
                           const QStringList& environment) {
  BusyWait wait(busy);
  QProcess process;
  process.setProgram(program);
  process.setArguments(args);
  process.setWorkingDirectory(working_folder);
  if (!environment.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
      const qsizetype eq = entry.indexOf(u'=');
      if (eq > 0) env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
  }
  // Its own process group, led by the program: the group's id is its pid.
  // And it dies with this program: killed while it waits, this program would
  // leave the generator running with nobody to wait for it. A parent that
  // died before the request was made is no longer the parent.
  const pid_t parent = ::getpid();
  process.setChildProcessModifier([parent] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
  });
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
  // Painting and timers go on; keys and clicks are dropped.
  if (process.state() != QProcess::NotRunning) loop.exec();

  if (process.state() != QProcess::NotRunning) {
    // The leader is not reaped yet, so its group id cannot have been reused.
    if (const qint64 pid = process.processId(); pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(kKillWaitMs);
    return {ProcessEnd::TimedOut, -1};
  }
  if (process.exitStatus() == QProcess::CrashExit) return {ProcessEnd::Crashed, -1};
  return {ProcessEnd::Exited, process.exitCode()};
}

}  // namespace platform
