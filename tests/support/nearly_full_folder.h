#pragma once
// A folder on a small file system of its own with only a few bytes left, as a
// temporary folder is on a full disk: writes beyond them fail short. Needs
// the right to mount a tmpfs (root); reason() says why it is not there.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace testing_support {

class NearlyFullFolder {
 public:
  explicit NearlyFullFolder(qint64 free_bytes) {
    const QByteArray path = QFile::encodeName(dir_.path());
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=1777") != 0) {
      reason_ = QString("no tmpfs could be mounted: %1").arg(std::strerror(errno));
      return;
    }
    mounted_ = true;
    fill(free_bytes);
  }
  // Fills the folder again, around what was put in it since, to free_bytes left.
  void fill(qint64 free_bytes) {
    if (!mounted_) return;
    make_room();
    const qint64 filler = available() - free_bytes;
    QFile file(dir_.filePath("filler"));
    if (filler < 0 || !file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray(filler, 'x')) != filler || !file.flush()) {
      reason_ = "the folder could not be filled";
      return;
    }
    file.close();
    if (available() != free_bytes) reason_ = QString("%1 bytes left, not %2").arg(available()).arg(free_bytes);
  }
  ~NearlyFullFolder() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  NearlyFullFolder(const NearlyFullFolder&) = delete;
  NearlyFullFolder& operator=(const NearlyFullFolder&) = delete;

  // Empty when the folder is ready.
  const QString& reason() const { return reason_; }
  QString path() const { return dir_.path(); }
  // Room again, as when the disk is cleared.
  void make_room() const { QFile::remove(dir_.filePath("filler")); }
  // The files in it besides the filler.
  QStringList others() const {
    QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll("filler");
    return names;
  }

 private:
  qint64 available() const {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(dir_.path()).constData(), &fs) != 0) return -1;
    return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
  }

  QTemporaryDir dir_;
  bool mounted_ = false;
  QString reason_;
};

}  // namespace testing_support
