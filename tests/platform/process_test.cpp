// Starting a program and waiting for it: the argument list and environment
// reach it as given (no shell), its working folder, its exit status, a program
// that cannot start, and one that runs past its time-out and is killed with
// every process it started, while the event loop keeps running timers
// (painting) and the busy pointer shows; and that it ends when the program
// waiting for it is killed.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "support/doubles.h"
#include "support/temp_folder.h"

namespace {

using platform::ProcessEnd;

// Neither gone nor dead and waiting for whoever adopted it to reap it.
bool running(const QByteArray& pid) {
  QFile stat("/proc/" + QString::fromLatin1(pid) + "/stat");
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close > 0 && line.mid(close + 2, 1) != "Z";
}

bool ends_within(const QByteArray& pid, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (running(pid) && clock.elapsed() < ms) QTest::qWait(20);
  return !running(pid);
}

class ProcessRun : public ::testing::Test {
 protected:
  QString script(const QByteArray& body) {
    folder.write("prog", "#!/bin/sh\n" + body);
    QFile::setPermissions(folder.file("prog"), QFile::ReadOwner | QFile::ExeOwner);
    return folder.file("prog");
  }
  testing_support::TempFolder folder;
  testing_support::ScriptedDialogs dialogs;
};

TEST_F(ProcessRun, ArgumentsAndEnvironmentArriveAsGivenInTheWorkingFolder) {
  const QString prog = script("pwd > out; printf '%s\\n' \"$@\" \"$LC_ALL\" >> out\n");
  const auto r = platform::run_and_wait(prog, {"-jar", "a b;$(touch hacked)"}, folder.path(), 10000,
                                        dialogs, {"LC_ALL=C.UTF-8"});
  EXPECT_TRUE(r.succeeded());
  EXPECT_EQ(folder.read("out"), folder.path().toUtf8() + "\n-jar\na b;$(touch hacked)\nC.UTF-8\n");
  EXPECT_FALSE(QFile::exists(folder.file("hacked")));
  EXPECT_EQ(dialogs.busy_calls, (std::vector<bool>{true, false}));
}

TEST_F(ProcessRun, HowItEnded) {
  const struct {
    const char* name;
    QByteArray body;  // empty: no such program
    ProcessEnd end;
    int exit_code;
  } cases[] = {
      {"status 0", "exit 0\n", ProcessEnd::Exited, 0},
      {"status 5", "exit 5\n", ProcessEnd::Exited, 5},
      {"signal", "kill -9 $$\n", ProcessEnd::Crashed, -1},
      {"missing", "", ProcessEnd::NotStarted, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString prog = c.body.isEmpty() ? folder.file("nothing-here") : script(c.body);
    const auto r = platform::run_and_wait(prog, {}, folder.path(), 10000, dialogs);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.exit_code, c.exit_code);
  }
}

TEST_F(ProcessRun, PastTheTimeOutItIsKilledWhileTimersRun) {
  const QString prog = script("echo $$ > pid\nexec sleep 30\n");
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  QElapsedTimer clock;
  clock.start();
  const auto r = platform::run_and_wait(prog, {}, folder.path(), 400, dialogs);
  EXPECT_EQ(r.end, ProcessEnd::TimedOut);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_GT(ticks, 3);
  const QByteArray pid = folder.read("pid").trimmed();
  ASSERT_FALSE(pid.isEmpty());
  EXPECT_FALSE(QFile::exists("/proc/" + QString::fromLatin1(pid) + "/status"));
  EXPECT_EQ(dialogs.busy_calls, (std::vector<bool>{true, false}));
}

// A launcher script that starts the real program and waits for it, as a
// Java folder's "java" may: at the time-out the real program goes too.
TEST_F(ProcessRun, PastTheTimeOutEveryProcessItStartedIsKilled) {
  const QString prog = script("sleep 30 &\necho $! > child\nwait\n");
  const auto r = platform::run_and_wait(prog, {}, folder.path(), 400, dialogs);
  EXPECT_EQ(r.end, ProcessEnd::TimedOut);
  const QByteArray child = folder.read("child").trimmed();
  ASSERT_FALSE(child.isEmpty());
  EXPECT_TRUE(ends_within(child, 2000));
}

// Killed while it waits, this program takes the program it started with it:
// the QR generator is not left running without anyone to wait for it.
TEST_F(ProcessRun, AProgramStartedEndsWhenTheProgramWaitingForItIsKilled) {
  const QString prog = script("echo $$ > child.new\nmv child.new child\nexec sleep 300\n");
  QProcess waiting;
  waiting.start(QStringLiteral(PROCESS_PARENT_HELPER), {prog, folder.path()});
  ASSERT_TRUE(waiting.waitForStarted());
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(folder.file("child")) && clock.elapsed() < 20000) QTest::qWait(20);
  const QByteArray child = folder.read("child").trimmed();
  ASSERT_FALSE(child.isEmpty());
  ASSERT_TRUE(running(child));

  ::kill(static_cast<pid_t>(waiting.processId()), SIGKILL);
  ASSERT_TRUE(waiting.waitForFinished(20000));
  const bool ended = ends_within(child, 10000);
  EXPECT_TRUE(ended);
  if (!ended) ::kill(child.toInt(), SIGKILL);
}

TEST_F(ProcessRun, KeysAndClicksDuringTheWaitAreDropped) {
  QLineEdit field;
  const QString prog = script("sleep 0.3\n");
  QTimer::singleShot(50, [&] {
    QCoreApplication::postEvent(&field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::postEvent(
        &field, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  });
  EXPECT_TRUE(platform::run_and_wait(prog, {}, folder.path(), 10000, dialogs).succeeded());
  QCoreApplication::processEvents();
  EXPECT_EQ(field.text(), "");
  // Afterwards the field takes keys again.
  QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
  QCoreApplication::sendEvent(&field, &b);
  EXPECT_EQ(field.text(), "b");
}

}  // namespace
