#include "platform/text_codec.h"

#include <array>

namespace platform {
namespace {

// 0x80-0x9F of Windows-1252; zero marks the five undefined codes.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString decode_cp1252(const QByteArray& bytes) {
  // Written in place: an order file can be tens of megabytes.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* to = out.data();
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *to++ = b >= 0x80 && b <= 0x9F && kHighBlock[b - 0x80] != 0 ? QChar(kHighBlock[b - 0x80])
                                                                 : QChar(static_cast<char16_t>(b));
  }
  return out;
}

int cp1252_code(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHighBlock[i] == u && u != 0) return 0x80 + i;
  // Undefined codes decode to their C1 control; take them back the same way.
  if (u >= 0x80 && u <= 0x9F && kHighBlock[u - 0x80] == 0) return u;
  return -1;
}

QByteArray encode_cp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int code = cp1252_code(c);
    out.append(code < 0 ? '?' : static_cast<char>(code));
  }
  return out;
}

QStringList split_lines(const QString& text) {
  QStringList lines;
  for (QStringView line : line_views(text)) lines.append(line.toString());
  return lines;
}

QList<QStringView> line_views(QStringView text) {
  QList<QStringView> lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QString trim_blanks(const QString& text) {
  const QStringView trimmed = trim_blanks(QStringView(text));
  return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trim_blanks(QStringView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  return text.mid(b, e - b);
}

}  // namespace platform
