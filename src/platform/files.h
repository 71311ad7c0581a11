#pragma once
// The file-system calls of the program, and where the program lives.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// Joins a folder and a name with one separator.
QString join_path(const QString& folder, const QString& name);

bool file_exists(const QString& path);
bool folder_exists(const QString& path);
bool make_folder(const QString& path);
bool delete_file(const QString& path);
// The whole content of a regular file; nothing for a missing or unreadable
// file and for anything else in its place (a FIFO would block the reader).
std::optional<QByteArray> read_regular_file(const QString& path);

// A regular file read whole, or why it was not: only a file that is not
// there is missing; one that is there but cannot be read (no permission, an
// input error) is unreadable, and so is anything but a regular file.
struct FileContent {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  QByteArray bytes;
};
FileContent read_file_content(const QString& path);
// Writes the whole file beside its place, syncs it and renames it over the
// old one: readers see the old content or the new, never half of it. The new
// file takes the old one's mode, and its owner and group where this account
// may give them. A file that is there but that this account may not write in
// place (read-only, another account's) is never replaced: the result is false.
// When any step fails (a full disk shows at a write or the sync) the old file
// stays as it was, the new one is removed, and the result is false. Every
// file the program writes whole goes through here, holding a lock that every
// writer of that file holds (see remove_write_leftovers).
bool write_file_whole(const QString& path, const QByteArray& bytes);
// Removes what write_file_whole(path) left beside path when its program was
// killed between writing the new file and renaming it: regular files of its
// temporary name alone (path, ".tmp-" and eight hex digits), never a link, a
// folder or any other name. Only under the lock every writer of path holds
// while its new file is there, so no write still running loses it.
void remove_write_leftovers(const QString& path);
// The same at start-up: only when there is something to remove, taking the
// writers' lock_path for it without waiting (a writer holding it is about
// to remove them itself).
void remove_write_leftovers(const QString& path, const QString& lock_path);
// True when something that is not a regular file (or a link to one) stands at path.
bool special_file_exists(const QString& path);

// How long locks are waited for. Several locks may share one wait: the first
// lock found busy starts it, and a lock found busy later waits only for what
// is left of it, so all of them together wait at most the time given.
class LockWait {
 public:
  explicit LockWait(std::chrono::milliseconds wait) : wait_(wait) {}
  virtual ~LockWait() = default;
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;

  // When the wait ends; the first call since the start or restart() starts it.
  std::chrono::steady_clock::time_point deadline();
  // The next lock found busy gets the whole time again.
  void restart() { deadline_.reset(); }

  // Between one try and the next of a busy lock.
  virtual void between_tries() {}
  // Once after a lock was waited for, had or not.
  virtual void after_waiting() {}

 private:
  std::chrono::milliseconds wait_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
};

// An exclusive lock on a lock file, held until the object goes. Another
// holder of the same lock file, in this process or another, is waited for at
// most the wait given; held() tells whether the lock was had, and busy()
// whether it was not because another holder kept it all along (rather than
// because the lock file could not be had). While waiting, between_tries runs
// between one try and the next. The lock file is created when missing and
// left in place afterwards: removing it would let a later writer lock a file
// the others no longer see.
class FileLock {
 public:
  FileLock(const QString& lock_path, std::chrono::milliseconds wait,
           const std::function<void()>& between_tries = {});
  // Waits as wait says, sharing it with the other locks that use it.
  FileLock(const QString& lock_path, LockWait& wait);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }
  bool busy() const { return busy_; }

 private:
  void take(const QString& lock_path, LockWait& wait);

  int fd_ = -1;
  bool busy_ = false;
};

// The names of the regular files in a folder, hidden ones included.
QStringList list_files(const QString& folder);

// A log file created, or emptied, and held open until closed. Only a regular
// file is emptied: a link in its place is not followed, and a file that
// cannot be had is not an error.
class EmptyLogFile {
 public:
  EmptyLogFile() = default;
  EmptyLogFile(const EmptyLogFile&) = delete;
  EmptyLogFile& operator=(const EmptyLogFile&) = delete;
  ~EmptyLogFile() { close(); }

  void open(const QString& path);
  void close();
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
