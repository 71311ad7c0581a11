#include "platform/profile.h"

#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

// One line of the file with its own line end, so untouched lines go back as read.
struct RawLine {
  QByteArray text;
  QByteArray end;
};

std::vector<RawLine> split_raw(const QByteArray& bytes) {
  std::vector<RawLine> lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      RawLine line{bytes.mid(start, i - start), QByteArray(1, c)};
      if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
        line.end = "\r\n";
        ++i;
      }
      lines.push_back(line);
      start = i + 1;
    }
  }
  if (start < n) lines.push_back({bytes.mid(start), QByteArray()});
  return lines;
}

QString trim_ws(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.mid(b, e - b);
}

// The section name of a "[name]" line.
std::optional<QString> section_of(const QString& line) {
  const QString t = trim_ws(line);
  if (!t.startsWith(u'[')) return std::nullopt;
  const qsizetype close = t.indexOf(u']');
  if (close < 0) return std::nullopt;
  return trim_ws(t.mid(1, close - 1));
}

struct KeyLine {
  QString key;
  QString value;
};

std::optional<KeyLine> key_of(const QString& line) {
  const QString t = trim_ws(line);
  if (t.isEmpty() || t.startsWith(u';')) return std::nullopt;
  const qsizetype eq = t.indexOf(u'=');
  if (eq < 0) return std::nullopt;
  return KeyLine{trim_ws(t.left(eq)), trim_ws(t.mid(eq + 1))};
}

bool same_name(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A UTF-8 byte-order mark that an editor put before the first section.
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

struct ProfileBytes {
  FileContent::Status status = FileContent::Status::Missing;
  bool mark = false;  // the file began with kByteOrderMark, not included in bytes
  QByteArray bytes;
};

// Only a regular file is read: a FIFO in its place would hold the reader.
ProfileBytes read_all(const QString& path) {
  FileContent content = read_file_content(path);
  ProfileBytes file{content.status, false, {}};
  if (content.status != FileContent::Status::Read) return file;
  file.mark = content.bytes.startsWith(kByteOrderMark);
  file.bytes = file.mark ? content.bytes.mid(kByteOrderMark.size()) : std::move(content.bytes);
  return file;
}

}  // namespace

std::optional<QString> read_profile_value(const QString& path, const QString& section,
                                          const QString& key) {
  const ProfileBytes file = read_all(path);
  if (file.status != FileContent::Status::Read) return std::nullopt;
  bool in_section = false;
  for (const RawLine& raw : split_raw(file.bytes)) {
    const QString line = decode_cp1252(raw.text);
    if (auto name = section_of(line)) {
      // The first section of that name is the one that counts.
      if (in_section) break;
      in_section = same_name(*name, section);
      continue;
    }
    if (!in_section) continue;
    if (auto kv = key_of(line); kv && same_name(kv->key, key)) return kv->value;
  }
  return std::nullopt;
}

ProfileRead read_profile_string(const QString& path, const QString& section, const QString& key,
                                const QString& default_value, int buffer_size) {
  QString value = read_profile_value(path, section, key).value_or(default_value);
  const int max_chars = buffer_size > 0 ? buffer_size - 1 : 0;
  if (value.size() > max_chars) value.truncate(max_chars);
  return {value, static_cast<int>(value.size())};
}

QString profile_lock_path(const QString& path) { return path + QStringLiteral(".lock"); }

namespace {

// Sets one key in the lines of a file as the Windows profile writer would.
void set_key(std::vector<RawLine>& lines, const ProfileEntry& entry) {
  QString clean = entry.value;
  clean.replace(u'\r', u' ').replace(u'\n', u' ');
  const QByteArray crlf = "\r\n";

  qsizetype section_line = -1;   // the section's header
  qsizetype last_content = -1;   // its last non-blank line
  qsizetype key_line = -1;
  QString key_name;
  for (qsizetype i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
    const QString line = decode_cp1252(lines[i].text);
    if (auto name = section_of(line)) {
      if (section_line >= 0) break;
      if (same_name(*name, entry.section)) {
        section_line = i;
        last_content = i;
      }
      continue;
    }
    if (section_line < 0) continue;
    if (!trim_ws(line).isEmpty()) last_content = i;
    if (auto kv = key_of(line); kv && same_name(kv->key, entry.key)) {
      key_line = i;
      key_name = kv->key;
      break;
    }
  }

  if (key_line >= 0) {
    lines[key_line].text = encode_cp1252(key_name + u'=' + clean);
  } else if (section_line >= 0) {
    // A line without its end would run into the new key.
    if (lines[last_content].end.isEmpty()) lines[last_content].end = crlf;
    lines.insert(lines.begin() + last_content + 1,
                 RawLine{encode_cp1252(entry.key + u'=' + clean), crlf});
  } else {
    if (!lines.empty() && lines.back().end.isEmpty()) lines.back().end = crlf;
    lines.push_back({encode_cp1252(u'[' + entry.section + u']'), crlf});
    lines.push_back({encode_cp1252(entry.key + u'=' + clean), crlf});
  }
}

}  // namespace

bool write_profile_strings(const QString& path, const std::vector<ProfileEntry>& entries,
                           std::chrono::milliseconds lock_wait) {
  LockWait own(lock_wait);
  return write_profile_strings(path, entries, own);
}

bool write_profile_strings(const QString& path, const std::vector<ProfileEntry>& entries,
                           LockWait& lock_wait) {
  // Another copy of the program may be writing the same file: without the
  // lock, one of two writes of the same moment would be lost. One hold for
  // every key, so a save never waits twice nor lands in part.
  const FileLock lock(profile_lock_path(path), lock_wait);
  if (!lock.held()) return false;
  // Every write of the file holds this lock while its new file is there:
  // what is there now, no write is still making.
  remove_write_leftovers(path);
  // Never replace a FIFO, device or folder with a settings file.
  if (special_file_exists(path)) return false;
  const ProfileBytes current = read_all(path);
  // A file that is there but cannot be read would lose every other key.
  if (current.status == FileContent::Status::Unreadable) return false;
  std::vector<RawLine> lines = split_raw(current.bytes);
  for (const ProfileEntry& entry : entries) set_key(lines, entry);

  QByteArray out;
  out.reserve(current.bytes.size() + 256);
  if (current.mark) out += kByteOrderMark;
  for (const RawLine& l : lines) {
    out += l.text;
    out += l.end;
  }
  return write_file_whole(path, out);
}

bool write_profile_string(const QString& path, const QString& section, const QString& key,
                          const QString& value, std::chrono::milliseconds lock_wait) {
  return write_profile_strings(path, {{section, key, value}}, lock_wait);
}

}  // namespace platform
