// A file written whole: the old one stays, byte for byte, unless the new one
// is all there.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <optional>

#include "support/nearly_full_folder.h"
#include "support/temp_folder.h"

namespace {

QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

mode_t mode_of(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

// A write that runs out of room at once or part way. A settings file's few
// bytes were buffered: the failure showed only when flushed, and the empty
// file still took the old one's place.
TEST(WholeFileWrite, AFullDiskLeavesTheOldFileAndNothingBesideIt) {
  const QByteArray old_bytes = "[MargemOcultaZebra]\r\nMx4045_1=20\r\n";
  const struct {
    qint64 left;
    qsizetype size;
  } cases[] = {{0, 900}, {0, 64 * 1024}, {32 * 1024, 64 * 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes written, " << c.left << " left");
    const QByteArray new_bytes(c.size, 'k');
    const qint64 left = c.left;
    testing_support::NearlyFullFolder folder(left);
    if (!folder.reason().isEmpty()) GTEST_SKIP() << folder.reason().toStdString();
    folder.make_room();
    const QString path = folder.path() + "/Torvane.ini";
    ASSERT_TRUE(platform::write_file_whole(path, old_bytes));
    folder.fill(left);
    ASSERT_TRUE(folder.reason().isEmpty()) << folder.reason().toStdString();

    EXPECT_FALSE(platform::write_file_whole(path, new_bytes));
    EXPECT_EQ(read(path), old_bytes);
    EXPECT_EQ(folder.others(), QStringList{"Torvane.ini"});

    // With room again the same write is whole.
    folder.make_room();
    EXPECT_TRUE(platform::write_file_whole(path, new_bytes));
    EXPECT_EQ(read(path), new_bytes);
  }
}

TEST(WholeFileWrite, ARenameThatFailsLeavesNoNewFileBehind) {
  testing_support::TempFolder dir;
  // A folder with something in it where the file should go.
  QDir(dir.path()).mkpath("Torvane.ini/x");
  EXPECT_FALSE(platform::write_file_whole(dir.file("Torvane.ini"), "new"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Torvane.ini"});
}

TEST(WholeFileWrite, AReplacedFileKeepsItsMode) {
  testing_support::TempFolder dir;
  const QString path = dir.file("qr.xml");
  ASSERT_TRUE(platform::write_file_whole(path, "old"));
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(platform::write_file_whole(path, "new"));
  EXPECT_EQ(read(path), "new");
  EXPECT_EQ(mode_of(path), 0640u);
}

// Locks that share one wait wait for it once in all: a lock found busy after
// the wait ran out is tried once and not waited for, and a restart gives the
// whole time back. A lock had at once starts nothing.
TEST(SharedLockWait, LocksSharingOneWaitWaitOnceInAll) {
  using std::chrono::milliseconds;
  testing_support::TempFolder dir;
  const QString lock = dir.file("a.lock");
  struct Counted : platform::LockWait {
    using LockWait::LockWait;
    int waits = 0;
    void after_waiting() override { ++waits; }
  } wait(milliseconds(300));
  { const platform::FileLock free(lock, wait); EXPECT_TRUE(free.held()); }

  std::optional<platform::FileLock> other;
  other.emplace(lock, milliseconds(0));
  ASSERT_TRUE(other->held());
  QElapsedTimer clock;
  clock.start();
  {
    const platform::FileLock first(lock, wait);
    EXPECT_TRUE(first.busy());
  }
  const qint64 first_ms = clock.elapsed();
  {
    const platform::FileLock second(lock, wait);
    EXPECT_TRUE(second.busy());
  }
  EXPECT_GE(first_ms, 280);
  EXPECT_LT(clock.elapsed() - first_ms, 100);
  EXPECT_EQ(wait.waits, 1);

  wait.restart();
  clock.restart();
  {
    const platform::FileLock third(lock, wait);
    EXPECT_TRUE(third.busy());
  }
  EXPECT_GE(clock.elapsed(), 280);
  // The wait has run out, but a lock that is free is still had.
  other.reset();
  const platform::FileLock fourth(lock, wait);
  EXPECT_TRUE(fourth.held());
}

}  // namespace
