#pragma once
// Settings files are single-byte Windows-1252 text; order files are that or
// UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Windows-1252 bytes to text. The five undefined bytes map to the C1 control of
// the same code, so a round trip keeps every byte.
QString decode_cp1252(const QByteArray& bytes);

// An order file's bytes: UTF-8 when they are well-formed UTF-8 holding at
// least one multi-byte sequence (a byte-order mark at the start is dropped),
// Windows-1252 otherwise. Text in Windows-1252 with accents is almost never
// well-formed UTF-8: an accented letter there is one byte followed by a plain
// one. Decided in one pass over the bytes.
QString decode_utf8_or_cp1252(const QByteArray& bytes);

// Text to Windows-1252 bytes; a character the code page lacks becomes "?".
QByteArray encode_cp1252(const QString& text);

// The code of one character in the code page, or -1 when it has none.
int cp1252_code(QChar c);

// Splits text into lines at CRLF, CR or LF; a final line end adds no empty line.
QStringList split_lines(const QString& text);
// The same lines as views into the text: nothing is copied.
QList<QStringView> line_views(QStringView text);

// Removes leading and trailing space characters only (not tabs or line ends).
QString trim_blanks(const QString& text);
// The same, as a view into the text: nothing is copied.
QStringView trim_blanks(QStringView text);

}  // namespace platform
