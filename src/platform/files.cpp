#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool make_folder(const QString& path) { return QDir().mkpath(path); }

bool delete_file(const QString& path) { return QFile::remove(path); }

QStringList list_files(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
}

}  // namespace platform
