// Two copies of the program writing the settings file at the same time: each
// copy is this test program started again as a writer of its own keys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "settings/settings_file.h"
#include "support/temp_folder.h"

using namespace settings;
using testing_support::TempFolder;

namespace {

constexpr int kKeysPerCopy = 60;
constexpr char kWriterVariable[] = "ETIQUETAS_SETTINGS_WRITER";  // the key prefix of this copy
constexpr char kFolderVariable[] = "ETIQUETAS_SETTINGS_FOLDER";

bool wait_for_file(const QString& path, int ms) {
  QDeadlineTimer deadline(ms);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    QThread::usleep(200);
  }
  return true;
}

// The body of one copy: says it is ready, waits for the start, then writes its keys.
class WriterCopy : public ::testing::Test {
  void TestBody() override {
    const QString prefix = qEnvironmentVariable(kWriterVariable);
    const QString folder = qEnvironmentVariable(kFolderVariable);
    QFile ready(folder + "/ready-" + prefix);
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    ASSERT_TRUE(wait_for_file(folder + "/go", 30000));
    const QString ini = caminho_ini(folder);
    for (int i = 0; i < kKeysPerCopy; ++i)
      EXPECT_TRUE(grava_ini(ini, "Config", prefix + QString::number(i), QString::number(i))) << i;
  }
};

// Registered only in a copy started as a writer, so an ordinary run never sees it.
[[maybe_unused]] const bool kWriterRegistered =
    std::getenv(kWriterVariable) != nullptr &&
    (::testing::RegisterTest("SettingsWriterCopy", "WritesItsKeys", nullptr, nullptr, __FILE__,
                             __LINE__, []() -> ::testing::Test* { return new WriterCopy; }),
     true);

TEST(SettingsTwoCopies, EachKeepsEveryKeyTheOtherWrote) {
  TempFolder dir;
  const QStringList prefixes = {"A", "B"};
  std::vector<std::unique_ptr<QProcess>> copies;
  for (const QString& prefix : prefixes) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWriterVariable, prefix);
    env.insert(kFolderVariable, dir.path());
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
             {"--gtest_filter=SettingsWriterCopy.*"});
    ASSERT_TRUE(p->waitForStarted(10000));
    copies.push_back(std::move(p));
  }
  for (const QString& prefix : prefixes) ASSERT_TRUE(wait_for_file(dir.file("ready-" + prefix), 30000));
  dir.write("go", "");
  for (auto& p : copies) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
  }

  const QString ini = caminho_ini(dir.path());
  QStringList lost;
  for (const QString& prefix : prefixes)
    for (int i = 0; i < kKeysPerCopy; ++i)
      if (pega_ini(ini, "Config", prefix + QString::number(i)) != QString::number(i))
        lost << prefix + QString::number(i);
  EXPECT_TRUE(lost.isEmpty()) << lost.size() << " keys lost: " << lost.join(' ').toStdString();
}

}  // namespace
