/*
 * Turns a label printer job back into pictures. zpl_pages finds each ~DG download with a regular
 * expression and hands its compressed hex body to zpl_graphic_dots, which rebuilds the dot rows
 * one digit at a time. It then pairs that graphic with the first ^PW that comes after it and
 * before the next ~DG.
 */
#include "support/zpl_graphics.h"

#include <QRegularExpression>
#include <algorithm>

namespace testing_support {

namespace {

// Only uppercase A-F count as hex digits, because lowercase letters are repeat counts; -1 marks a
// character that is not a digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

QImage zpl_graphic_dots(const QByteArray& data, int total_bytes, int bytes_per_row) {
  if (bytes_per_row <= 0 || total_bytes <= 0 || total_bytes % bytes_per_row != 0) return {};
  const int digits_per_row = bytes_per_row * 2;
  const int rows = total_bytes / bytes_per_row;
  // Each byte is two hex digits and each digit is four dots, so the width is bytes_per_row * 8: 3
  // bytes per row gives 6 digits and 24 dots.
  QImage image(bytes_per_row * 8, rows, QImage::Format_Grayscale8);
  std::vector<int> row(digits_per_row, 0), previous;
  int y = 0, filled = 0, count = 0;

  // Spreads each digit's four bits across the scanline, high bit leftmost, with a set bit drawn
  // black. It returns false once all rows are filled, and callers turn that into a null image.
  const auto end_row = [&] {
    if (y >= rows) return false;
    uchar* line = image.scanLine(y);
    for (int d = 0; d < digits_per_row; ++d)
      for (int bit = 0; bit < 4; ++bit) line[d * 4 + bit] = (row[d] >> (3 - bit)) & 1 ? 0 : 255;
    previous = row;
    ++y;
    filled = 0;
    return true;
  };
  const auto fill_rest = [&](int value) {
    std::fill(row.begin() + filled, row.end(), value);
    return end_row();
  };

  for (const char c : data) {
    if (c == '\r' || c == '\n' || c == ' ') continue;
    // Counts add up: 'G' adds 1 and 'Y' adds 19, 'g' adds 20 and 'z' adds 400, so "hGA" repeats A
    // 41 times.
    if (c >= 'G' && c <= 'Y') {
      count += c - 'F';
    } else if (c >= 'g' && c <= 'z') {
      count += (c - 'f') * 20;
    } else if (const int v = hex_value(c); v >= 0) {
      // With no pending count, the digit appears once; the count resets so it applies only to this
      // digit.
      const int n = count ? count : 1;
      count = 0;
      if (filled + n > digits_per_row) return {};
      std::fill_n(row.begin() + filled, n, v);
      filled += n;
      if (filled == digits_per_row && !end_row()) return {};
    } else if (c == ',' || c == '!') {
      // A pending count before ',' or '!' has no digit to repeat, so the data is rejected.
      if (count || !fill_rest(c == ',' ? 0 : 15)) return {};
    } else if (c == ':') {
      // ':' must start a fresh row and needs an earlier row to copy.
      if (count || filled || previous.empty()) return {};
      row = previous;
      if (!end_row()) return {};
    } else {
      return {};
    }
  }
  // Leftover digits, a dangling count or too few rows mean the data did not make exactly
  // total_bytes.
  if (y != rows || filled || count) return {};
  return image;
}

std::vector<ZplPage> zpl_pages(const QByteArray& zpl) {
  // ~DGd:name,total bytes,bytes per row,data: the data runs to the next
  // command, which starts with ^ or ~.
  static const QRegularExpression graphic(R"(~DG[^,]*,(\d+),(\d+),([^\^~]*))");
  static const QRegularExpression width(R"(\^PW(\d+))");
  const QString text = QString::fromLatin1(zpl);
  std::vector<ZplPage> pages;
  for (auto it = graphic.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    ZplPage page;
    page.dots = zpl_graphic_dots(m.captured(3).toLatin1(), m.captured(1).toInt(),
                                 m.captured(2).toInt());
    // The ^PW search starts where this graphic's data ends, and a match past the next ~DG belongs
    // to a later page.
    const auto w = width.match(text, m.capturedEnd());
    const qsizetype next_graphic = text.indexOf("~DG", m.capturedEnd());
    if (w.hasMatch() && (next_graphic < 0 || w.capturedStart() < next_graphic))
      page.print_width = w.captured(1).toInt();
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace testing_support
