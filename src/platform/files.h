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
// old one: readers see the old content or the new, never half of it. When any
// step fails (a full disk shows at a write or the sync) the old file stays as
// it was, the new one is removed, and the result is false. Every file the
// program writes whole goes through here.
bool write_file_whole(const QString& path, const QByteArray& bytes);
// True when something that is not a regular file (or a link to one) stands at path.
bool special_file_exists(const QString& path);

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
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }
  bool busy() const { return busy_; }

 private:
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
