#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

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

// A new file beside name, for writing, under a name no one else uses.
int create_beside(const QByteArray& name, QByteArray& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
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
  QByteArray temporary;
  const int fd = create_beside(name, temporary);
  if (fd < 0) return false;
  // A replaced file keeps its mode.
  struct stat old {};
  const bool keep_mode = ::stat(name.constData(), &old) == 0 && S_ISREG(old.st_mode);
  // Each step is checked: on a full disk a write, the sync or the close is
  // where the shortage shows, and a short file must never take the old one's
  // place.
  bool whole = (!keep_mode || ::fchmod(fd, old.st_mode & 07777) == 0) && write_all(fd, bytes) &&
               ::fsync(fd) == 0;
  whole = ::close(fd) == 0 && whole;
  whole = whole && ::rename(temporary.constData(), name.constData()) == 0;
  if (!whole) ::unlink(temporary.constData());
  return whole;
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

FileLock::FileLock(const QString& lock_path, std::chrono::milliseconds wait,
                   const std::function<void()>& between_tries) {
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
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      break;
    }
    if (between_tries) between_tries();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::close(fd);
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
