// The settings file: any file content, then one key read and written as the
// program does. Input: section NUL key NUL value NUL file content.
//
// Beyond crashes, a write must read back as written, and must leave every
// other key of the file reading as it did.
#include <QFile>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "platform/profile.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"

namespace {

QString trim_ws(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.mid(b, e - b);
}

// A name the program could give: no blanks around it, nothing that ends or
// starts a line, a section or a comment.
bool plain_name(const QString& name) {
  if (name.isEmpty() || name != trim_ws(name) || name.startsWith(u';') || name.startsWith(u'['))
    return false;
  for (QChar c : name)
    if (c == u'\r' || c == u'\n' || c == u'=' || c == u']') return false;
  return true;
}

// Section and key names as a file seems to hold them: the probes whose
// values must not change when another key is written.
std::vector<std::pair<QString, QString>> probes(const QString& text) {
  std::vector<std::pair<QString, QString>> found;
  QString section;
  for (const QString& raw : platform::split_lines(text)) {
    const QString line = trim_ws(raw);
    if (line.startsWith(u'[') && line.contains(u']')) {
      section = trim_ws(line.mid(1, line.indexOf(u']') - 1));
    } else if (line.contains(u'=') && !line.startsWith(u';')) {
      found.emplace_back(section, trim_ws(line.left(line.indexOf(u'='))));
      if (found.size() >= 32) break;
    }
  }
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input = fuzz::bytes_of(data, size);
  QList<QByteArray> parts = input.split('\0');
  while (parts.size() < 4) parts.append(QByteArray());
  const QString section = platform::decode_cp1252(parts[0]);
  const QString key = platform::decode_cp1252(parts[1]);
  const QString value = platform::decode_cp1252(parts[2]);
  const QByteArray content = input.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3);

  const QString ini = settings::caminho_ini(fuzz::scratch_folder());
  {
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
      ::abort();
  }

  // Reads, with every reader the program has.
  const QString before = settings::pega_ini(ini, section, key, "d");
  const auto cut = platform::read_profile_string(ini, section, key, "", 1 + int(size % 300));
  if (cut.count != cut.value.size() || cut.count > int(size % 300)) ::abort();
  (void)settings::to_single(before);
  (void)settings::whole_number16(before);
  (void)settings::reads_as_number(before);

  const auto others = probes(platform::decode_cp1252(content));
  std::vector<QString> others_before;
  for (const auto& [s, k] : others) others_before.push_back(settings::pega_ini(ini, s, k, "\x01"));

  if (!settings::grava_ini(ini, section, key, value)) ::abort();

  if (plain_name(section) && plain_name(key)) {
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    if (settings::pega_ini(ini, section, key, "\x01") != trim_ws(clean)) ::abort();
    for (size_t i = 0; i < others.size(); ++i) {
      const auto& [s, k] = others[i];
      if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0)
        continue;
      if (settings::pega_ini(ini, s, k, "\x01") != others_before[i]) ::abort();
    }
  }
  return 0;
}
