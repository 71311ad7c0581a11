#pragma once
// Copies of the program at work at the same moment: each is this test
// program started again to run one test of its own, which says it is ready
// by a file and waits for another file before it starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <memory>

namespace testing_support {

// Registers Copy, the body of a copy, as suite.name only where variable is
// set: in a copy started for it, never in an ordinary run. True when it did.
template <typename Copy>
bool register_copy(const char* variable, const char* suite, const char* name) {
  if (std::getenv(variable) == nullptr) return false;
  ::testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new Copy; });
  return true;
}

// Waits until the file exists, at most ms; false when it never came.
inline bool wait_for_file(const QString& path, int ms) {
  QDeadlineTimer deadline(ms);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    QThread::usleep(200);
  }
  return true;
}

// This test program started again, running the tests gtest_filter names,
// with variables added to its environment; nothing when it did not start.
// Its output and errors are read together.
inline std::unique_ptr<QProcess> start_copy(const QString& gtest_filter,
                                            const QList<QPair<QString, QString>>& variables) {
  auto copy = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) env.insert(name, value);
  copy->setProcessEnvironment(env);
  copy->setProcessChannelMode(QProcess::MergedChannels);
  copy->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + gtest_filter});
  if (!copy->waitForStarted(10000)) return nullptr;
  return copy;
}

// The copy ended by itself within ms with status 0; otherwise what it wrote.
inline ::testing::AssertionResult ended_well(QProcess& copy, int ms) {
  if (!copy.waitForFinished(ms)) return ::testing::AssertionFailure() << "still running";
  if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0)
    return ::testing::AssertionFailure() << "status " << copy.exitCode() << ":\n"
                                         << copy.readAll().toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
