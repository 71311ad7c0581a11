// Two copies of the program writing the settings file at the same time: each
// copy is this test program started again as a writer of its own keys.
#include <gtest/gtest.h>

#include <memory>

#include "settings/settings_file.h"
#include "support/program_copies.h"
#include "support/temp_folder.h"

using namespace settings;
using testing_support::TempFolder;
using testing_support::wait_for_file;

namespace {

constexpr int kKeysPerCopy = 60;
constexpr char kWriterVariable[] = "ETIQUETAS_SETTINGS_WRITER";  // the key prefix of this copy
constexpr char kFolderVariable[] = "ETIQUETAS_SETTINGS_FOLDER";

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

}  // namespace
