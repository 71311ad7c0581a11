/*
 * Gives each test its own folder, which is deleted with the object, plus helpers that write or
 * read whole files by name inside it.
 */
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  QByteArray read(const QString& name) const {
    QFile f(file(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private:
  // QTemporaryDir deletes the folder and everything in it when destroyed, so files last only as
  // long as this object.
  QTemporaryDir dir_;
};

}  // namespace testing_support
