/*
 * Decides whether order-file bytes are UTF-8 or Windows-1252 and decodes them, encodes text back
 * to Windows-1252, and splits and trims text. utf8_form classifies the bytes in one scan, and
 * decode_utf8_or_cp1252 picks a decoder from its verdict. decode_cp1252 and cp1252_code share
 * kHighBlock, so encoding reverses decoding byte for byte. line_views is the one line splitter;
 * split_lines only copies its views.
 */
#include "platform/text_codec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// 0x80-0x9F of Windows-1252; zero marks the five undefined codes.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

enum class Utf8Form { Ascii, MultiByte, Malformed };

// Shortest forms only, no surrogates, nothing above U+10FFFF: what a UTF-8
// writer produces. Eight plain bytes at a time, as most of a file is plain.
Utf8Form utf8_form(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* const end = p + bytes.size();
  bool multi = false;
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, p, 8);
      // When any of the eight bytes has its high bit set, the chunk is not skipped: the code below
      // takes one sequence and the loop tries eight bytes again after it.
      if ((eight & 0x8080808080808080ULL) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    int follow;
    char32_t code, least;
    // C0 and C1 can only start overlong two-byte forms, and F5 and above start values past
    // U+10FFFF. Stray continuation bytes 0x80-0xBF also land in the malformed branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3, code = lead & 0x07, least = 0x10000;
    } else {
      return Utf8Form::Malformed;
    }
    // The lead needs `follow` more bytes after it, so a sequence cut off at the end of the data is
    // malformed.
    if (end - p <= follow) return Utf8Form::Malformed;
    for (int i = 1; i <= follow; ++i) {
      if ((p[i] & 0xC0) != 0x80) return Utf8Form::Malformed;
      code = (code << 6) | (p[i] & 0x3F);
    }
    // For example, E0 80 80 builds 0, below the 0x800 least, so it is overlong. ED A0 80 builds
    // 0xD800, a surrogate.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return Utf8Form::Malformed;
    multi = true;
    p += follow + 1;
  }
  return multi ? Utf8Form::MultiByte : Utf8Form::Ascii;
}

}  // namespace

QString decode_utf8_or_cp1252(const QByteArray& bytes) {
  switch (utf8_form(bytes)) {
    case Utf8Form::Ascii:
      // Every byte is below 0x80, so Latin-1 gives the same text as UTF-8 at less cost.
      return QString::fromLatin1(bytes);
    case Utf8Form::MultiByte: {
      QString text = QString::fromUtf8(bytes);
      // A byte-order mark (EF BB BF) is itself multi-byte, so any file that starts with one
      // reaches this branch.
      if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
      return text;
    }
    case Utf8Form::Malformed:
      break;
  }
  return decode_cp1252(bytes);
}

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
  // Plain ASCII and 0xA0-0xFF have the same code in the code page as in Unicode.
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
      // A CR followed by LF ends one line, not two. For example, "a\r\nb" gives "a" and "b".
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last line end still makes a line. "a\n\n" gives "a" and "", and empty text
  // gives no lines.
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QString trim_blanks(const QString& text) {
  const QStringView trimmed = trim_blanks(QStringView(text));
  // The original string is returned when no blanks were removed, so nothing is copied.
  return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trim_blanks(QStringView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  return text.mid(b, e - b);
}

}  // namespace platform
