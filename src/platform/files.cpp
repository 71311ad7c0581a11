#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace platform {

QString join_path(const QString& folder, const QString& name) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder + name;
  return folder + u'/' + name;
}

bool file_exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

bool folder_exists(const QString& path) { return QFileInfo(path).isDir(); }

namespace {

// Writes all of bytes, going on after a short write: only a failed one stops it.
bool write_all(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= n;
  }
  return true;
}

// The new file of a write is named after its file, ".tmp-" and eight hex
// digits: a name no file of the program's nor of an operator's takes, so what
// a killed write leaves can be told from everything else.
const QString kTemporaryMark = QStringLiteral(".tmp-");
constexpr int kTemporaryDigits = 8;

bool is_temporary_of(const QString& entry, const QString& file_name) {
  if (entry.size() != file_name.size() + kTemporaryMark.size() + kTemporaryDigits ||
      !entry.startsWith(file_name + kTemporaryMark))
    return false;
  for (qsizetype i = entry.size() - kTemporaryDigits; i < entry.size(); ++i)
    if (!((entry[i] >= u'0' && entry[i] <= u'9') || (entry[i] >= u'a' && entry[i] <= u'f')))
      return false;
  return true;
}

// A new file beside name, for writing, under a name no one else uses.
int create_beside(const QByteArray& name, QByteArray& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = name + QFile::encodeName(kTemporaryMark) +
                QByteArray::number(QRandomGenerator::global()->generate(), 16)
                    .rightJustified(kTemporaryDigits, '0');
    // 0666 as any new file: the umask decides.
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool write_file_whole(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat old {};
  const bool replaces = ::stat(name.constData(), &old) == 0 && S_ISREG(old.st_mode);
  // The folder may be ours while the file is not: a site makes it read-only,
  // or leaves it to another account, to lock what it holds. The kernel says
  // whether this account could write it in place (ACLs and capabilities
  // count); if not, a rename must not replace it either.
  if (replaces && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) return false;
  QByteArray temporary;
  const int fd = create_beside(name, temporary);
  if (fd < 0) return false;
  // The new file stands for the old one: the same owner and group where
  // this account may give them (before the mode, which a change of owner
  // may clear), and the same mode.
  if (replaces && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Not ours to give: the new file is this account's.
  }
  // Each step is checked: on a full disk a write, the sync or the close is
  // where the shortage shows, and a short file must never take the old one's
  // place.
  bool whole = (!replaces || ::fchmod(fd, old.st_mode & 07777) == 0) && write_all(fd, bytes) &&
               ::fsync(fd) == 0;
  whole = ::close(fd) == 0 && whole;
  whole = whole && ::rename(temporary.constData(), name.constData()) == 0;
  if (!whole) ::unlink(temporary.constData());
  return whole;
}

namespace {

// The new files that writes of path left: regular files of the temporary
// name alone; a link of that name is not followed nor counted.
std::vector<QByteArray> write_leftovers(const QString& path) {
  const QFileInfo file(path);
  const QString folder = file.path();
  const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  std::vector<QByteArray> found;
  for (const QString& entry : QDir(folder).entryList(everything, QDir::NoSort)) {
    if (!is_temporary_of(entry, file.fileName())) continue;
    const QByteArray name = QFile::encodeName(join_path(folder, entry));
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(name);
  }
  return found;
}

}  // namespace

void remove_write_leftovers(const QString& path) {
  for (const QByteArray& name : write_leftovers(path)) ::unlink(name.constData());
}

void remove_write_leftovers(const QString& path, const QString& lock_path) {
  // A start creates no lock file for nothing.
  if (write_leftovers(path).empty()) return;
  const FileLock lock(lock_path, std::chrono::milliseconds(0));
  if (lock.held()) remove_write_leftovers(path);
}

bool make_folder(const QString& path) { return QDir().mkpath(path); }

bool delete_file(const QString& path) { return QFile::remove(path); }

FileContent read_file_content(const QString& path) {
  using Status = FileContent::Status;
  const QByteArray name = QFile::encodeName(path);
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {errno == ENOENT ? Status::Missing : Status::Unreadable, {}};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {Status::Unreadable, {}};
  }
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return {Status::Unreadable, {}};
    }
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  ::close(fd);
  return {Status::Read, bytes};
}

std::optional<QByteArray> read_regular_file(const QString& path) {
  FileContent content = read_file_content(path);
  if (content.status != FileContent::Status::Read) return std::nullopt;
  return std::move(content.bytes);
}

bool special_file_exists(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::chrono::steady_clock::time_point LockWait::deadline() {
  if (!deadline_) deadline_ = std::chrono::steady_clock::now() + wait_;
  return *deadline_;
}

namespace {

// A wait of its own, with what runs between tries.
class OwnWait : public LockWait {
 public:
  OwnWait(std::chrono::milliseconds wait, const std::function<void()>& between_tries)
      : LockWait(wait), between_tries_(between_tries) {}
  void between_tries() override {
    if (between_tries_) between_tries_();
  }

 private:
  const std::function<void()>& between_tries_;
};

}  // namespace

FileLock::FileLock(const QString& lock_path, std::chrono::milliseconds wait,
                   const std::function<void()>& between_tries) {
  OwnWait own(wait, between_tries);
  take(lock_path, own);
}

FileLock::FileLock(const QString& lock_path, LockWait& wait) { take(lock_path, wait); }

void FileLock::take(const QString& lock_path, LockWait& wait) {
  const QByteArray name = QFile::encodeName(lock_path);
  // Read-only is enough for flock, so a lock file another user made still serves;
  // a link or a FIFO in its place is not used.
  const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  // flock has no time-out of its own: try, and sleep a little between tries.
  bool waited = false;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;
    if (std::chrono::steady_clock::now() >= wait.deadline()) {
      busy_ = true;
      break;
    }
    waited = true;
    wait.between_tries();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (fd_ < 0) ::close(fd);
  if (waited) wait.after_waiting();
}

FileLock::~FileLock() {
  // Closing the file releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

QStringList list_files(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
}

void EmptyLogFile::open(const QString& path) {
  close();
  const QByteArray name = QFile::encodeName(path);
  // O_NONBLOCK: a FIFO there must not hang the print.
  fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd_, 0) != 0) close();
}

void EmptyLogFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
