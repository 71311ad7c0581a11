#pragma once
// INI profile file, read a key at a time, with the Windows profile semantics:
// names match without regard to case, a replaced value stays where it is, a
// new key goes at the end of its section and a new section at the end of the
// file; every other line is kept byte for byte. Windows-1252 text, CRLF.
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/files.h"

namespace platform {

struct ProfileRead {
  QString value;  // at most buffer_size - 1 characters
  int count = 0;  // characters stored
};

// The value of one key, whole; nothing for a missing file, section or key.
// A file that is not a regular file, or cannot be read, gives nothing too.
// A UTF-8 byte-order mark at the start of the file is not part of its first
// line. Reads take no lock: a write replaces the file whole, so a read sees
// the old file or the new one.
std::optional<QString> read_profile_value(const QString& path, const QString& section,
                                          const QString& key);

// Reads one key into a buffer of buffer_size characters (a longer value is
// cut). A missing file, section or key gives the default.
ProfileRead read_profile_string(const QString& path, const QString& section, const QString& key,
                                const QString& default_value, int buffer_size);

// How long a write waits for another writer of the same file to finish.
inline constexpr std::chrono::milliseconds kProfileLockWait{5000};

// The lock file of a settings file, beside it: its name plus ".lock".
QString profile_lock_path(const QString& path);

// One key to write.
struct ProfileEntry {
  QString section;
  QString key;
  QString value;
};

// Writes the keys in their order, creating the file or a section when
// missing, in one replacement of the file: all of them or none. CR and LF in
// a value become blanks so the value stays on its line. The file keeps a
// byte-order mark it began with. The write holds the lock of
// profile_lock_path(path) once, from its read to its rename, so two programs
// writing at once keep each other's keys and a save waits for the lock at
// most lock_wait in all; holding it, it first removes what a write killed
// midway left beside the file. Returns false, with the file as it was, when
// the lock was not had within lock_wait, when a file that is there could not
// be read, or could not be written in place (read-only, another account's),
// when something not a regular file stands at path, or when the new file
// could not be written whole (a full disk).
bool write_profile_strings(const QString& path, const std::vector<ProfileEntry>& entries,
                           std::chrono::milliseconds lock_wait = kProfileLockWait);
// The same, waiting for the lock as lock_wait says: the saves of one action
// of the operator share one wait.
bool write_profile_strings(const QString& path, const std::vector<ProfileEntry>& entries,
                           LockWait& lock_wait);

// One key, as write_profile_strings.
bool write_profile_string(const QString& path, const QString& section, const QString& key,
                          const QString& value,
                          std::chrono::milliseconds lock_wait = kProfileLockWait);

}  // namespace platform
