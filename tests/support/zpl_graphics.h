#pragma once
// Reads back what a ZPL label printer receives from CUPS's rastertolabel
// driver: each page a downloaded graphic (~DG) in ZPL's compressed hex, then
// a format (^XA ... ^XZ) that sets the print width and prints it.
#include <QByteArray>
#include <QImage>
#include <vector>

namespace testing_support {

// The dots of ~DG graphic data: rows of bytes_per_row bytes written as two
// hex digits each, a set bit a black dot, total_bytes in all. Compression:
// G-Y repeat the next digit 1-19 times, g-z 20-400 times (counts add up),
// "," ends the row with 0s, "!" ends it with Fs, ":" repeats the row before.
// Greyscale, black 0 and white 255; a null image when the data does not
// make exactly total_bytes.
QImage zpl_graphic_dots(const QByteArray& data, int total_bytes, int bytes_per_row);

struct ZplPage {
  QImage dots;          // the page's graphic, as zpl_graphic_dots gives it
  int print_width = 0;  // ^PW, in dots; 0 when the format sets none
};

// Every page of a job, in order: each ~DG graphic with the ^PW of the format
// that follows it. A page whose graphic does not decode has a null image.
std::vector<ZplPage> zpl_pages(const QByteArray& zpl);

}  // namespace testing_support
