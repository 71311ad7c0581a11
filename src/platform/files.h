#pragma once
// The file-system calls of the program, and where the program lives.
#include <QString>
#include <QStringList>

namespace platform {

// Joins a folder and a name with one separator.
QString join_path(const QString& folder, const QString& name);

bool file_exists(const QString& path);
bool folder_exists(const QString& path);
bool make_folder(const QString& path);
bool delete_file(const QString& path);
// The names of the regular files in a folder, hidden ones included.
QStringList list_files(const QString& folder);

}  // namespace platform
