// Two copies of the program writing the settings file at the same time: each
// copy is this test program started again as a writer of its own keys.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "settings/settings_file.h"
#include "support/program_copies.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

using namespace settings;
using testing_support::TempFolder;
using testing_support::wait_for_file;

namespace {

constexpr int kKeysPerCopy = 60;
constexpr char kWriterVariable[] = "ETIQUETAS_SETTINGS_WRITER";  // the key prefix of this copy
constexpr char kFolderVariable[] = "ETIQUETAS_SETTINGS_FOLDER";
constexpr char kSaverVariable[] = "ETIQUETAS_SETTINGS_SAVER";  // the folder it saves in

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

[[maybe_unused]] const bool kWriterRegistered =
    testing_support::register_copy<WriterCopy>(kWriterVariable, "SettingsWriterCopy", "WritesItsKeys");

TEST(SettingsTwoCopies, EachKeepsEveryKeyTheOtherWrote) {
  TempFolder dir;
  const QStringList prefixes = {"A", "B"};
  std::vector<std::unique_ptr<QProcess>> copies;
  for (const QString& prefix : prefixes) {
    copies.push_back(testing_support::start_copy(
        "SettingsWriterCopy.*", {{kWriterVariable, prefix}, {kFolderVariable, dir.path()}}));
    ASSERT_TRUE(copies.back());
  }
  for (const QString& prefix : prefixes) ASSERT_TRUE(wait_for_file(dir.file("ready-" + prefix), 30000));
  dir.write("go", "");
  for (auto& p : copies) EXPECT_TRUE(testing_support::ended_well(*p, 60000));

  const QString ini = caminho_ini(dir.path());
  QStringList lost;
  for (const QString& prefix : prefixes)
    for (int i = 0; i < kKeysPerCopy; ++i)
      if (pega_ini(ini, "Config", prefix + QString::number(i)) != QString::number(i))
        lost << prefix + QString::number(i);
  EXPECT_TRUE(lost.isEmpty()) << lost.size() << " keys lost: " << lost.join(' ').toStdString();
}

// The body of a copy that saves a large settings file over and over, until it is killed.
class SaverCopy : public ::testing::Test {
  void TestBody() override {
    const QString ini = caminho_ini(qEnvironmentVariable(kSaverVariable));
    const QString big(4 << 20, QChar('x'));
    for (int i = 0;; ++i) grava_ini(ini, "Config", "Referencia", big + QString::number(i));
  }
};

[[maybe_unused]] const bool kSaverRegistered =
    testing_support::register_copy<SaverCopy>(kSaverVariable, "SettingsSaverCopy", "SavesUntilKilled");

// The names in the folder besides the settings file and its lock.
QStringList others_in(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  names.removeAll("Torvane.ini");
  names.removeAll("Torvane.ini.lock");
  return names;
}

// A copy killed in the middle of a save leaves its new file beside the
// settings file; the next save of another copy removes it.
TEST(SettingsCopyKilledMidSave, TheNextSaveLeavesNothingBeside) {
  TempFolder dir;
  const QString ini = caminho_ini(dir.path());
  ASSERT_TRUE(grava_ini(ini, "Config", "arquivo", "1"));
  QStringList left;
  for (int attempt = 0; attempt < 20 && left.isEmpty(); ++attempt) {
    auto copy = testing_support::start_copy("SettingsSaverCopy.*", {{kSaverVariable, dir.path()}});
    ASSERT_TRUE(copy);
    QDeadlineTimer deadline(20000);
    while (others_in(dir.path()).isEmpty() && !deadline.hasExpired()) QThread::usleep(100);
    copy->kill();
    copy->waitForFinished(10000);
    left = others_in(dir.path());
  }
  ASSERT_FALSE(left.isEmpty()) << "no copy was killed mid-save";
  ASSERT_TRUE(grava_ini(ini, "Config", "arquivo", "2"));
  EXPECT_EQ(others_in(dir.path()), QStringList());
  EXPECT_EQ(pega_ini(ini, "Config", "arquivo"), "2");
}

}  // namespace
