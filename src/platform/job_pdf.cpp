#include "platform/job_pdf.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// What opens each page's box as Qt writes it: "/MediaBox [0 0 W H]".
constexpr QByteArrayView kBoxOpening = "/MediaBox [0 0 ";
// Qt writes each figure with six decimals; a longer run is no box of Qt's.
constexpr qsizetype kMaxFigure = 24;

struct BoxInFile {
  qint64 from = 0;    // the box's first "0"
  qint64 length = 0;  // from there to its closing bracket
  double top = 0;     // its height as written
};

bool is_figure(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Finds the boxes in a file fed in chunks, byte by byte, so that a box split
// between two chunks is found whole.
class BoxFinder {
 public:
  void feed(const char* bytes, qint64 count, qint64 at, std::vector<BoxInFile>& boxes) {
    for (qint64 i = 0; i < count; ++i) {
      const char c = bytes[i];
      switch (phase_) {
        case Phase::Opening:
          if (matched_ == 0) {
            // Nothing matched yet: straight to the next slash.
            const void* slash = std::memchr(bytes + i, '/', count - i);
            if (!slash) return;
            i = static_cast<const char*>(slash) - bytes;
            matched_ = 1;
          } else if (c == kBoxOpening[matched_]) {
            if (++matched_ == kBoxOpening.size()) {
              phase_ = Phase::Width;
              from_ = at + i - 3;  // the box itself starts at "0 0 "
            }
          } else {
            restart(c);
          }
          break;
        case Phase::Width:
          if (is_figure(c) && width_ < kMaxFigure)
            ++width_;
          else if (c == ' ' && width_ > 0)
            phase_ = Phase::Height;
          else
            restart(c);
          break;
        case Phase::Height:
          if (is_figure(c) && height_.size() < kMaxFigure) {
            height_ += c;
          } else {
            if (c == ']' && !height_.isEmpty())
              boxes.push_back({from_, at + i - from_, height_.toDouble()});
            restart(c);
          }
          break;
      }
    }
  }

 private:
  enum class Phase { Opening, Width, Height };
  void restart(char c) {
    phase_ = Phase::Opening;
    matched_ = c == '/' ? 1 : 0;
    width_ = 0;
    height_.clear();
  }
  Phase phase_ = Phase::Opening;
  qsizetype matched_ = 0;
  qint64 from_ = 0;
  qsizetype width_ = 0;
  QByteArray height_;
};

// "0 bottom width top", the page's exact size in points with its top kept.
QByteArray exact_box(const BoxInFile& box, const QSize& twips) {
  const double width = twips.width() / 20.0;
  const double height = twips.height() / 20.0;
  return QStringLiteral("0 %1 %2 %3")
      .arg(QString::number(box.top - height, 'f', 2), QString::number(width, 'f', 2),
           QString::number(box.top, 'f', 2))
      .toLatin1();
}

}  // namespace

bool fit_media_boxes(QFile& pdf, const std::vector<QSize>& page_twips, qint64 chunk_bytes) {
  std::vector<BoxInFile> boxes;
  boxes.reserve(page_twips.size());
  BoxFinder finder;
  QByteArray chunk(chunk_bytes, Qt::Uninitialized);
  if (!pdf.seek(0)) return false;
  for (qint64 at = 0;;) {
    const qint64 got = pdf.read(chunk.data(), chunk_bytes);
    if (got < 0) return false;
    if (got == 0) break;
    finder.feed(chunk.constData(), got, at, boxes);
    at += got;
  }
  if (boxes.size() != page_twips.size()) return true;
  for (size_t i = 0; i < boxes.size(); ++i)
    if (exact_box(boxes[i], page_twips[i]).size() > boxes[i].length) return true;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const QByteArray exact =
        exact_box(boxes[i], page_twips[i]).leftJustified(boxes[i].length, ' ');
    if (!pdf.seek(boxes[i].from) || pdf.write(exact) != exact.size()) return false;
  }
  return pdf.flush();
}

bool pdf_is_whole(QFile& pdf) {
  const qint64 size = pdf.size();
  if (!pdf.seek(0) || pdf.read(5) != "%PDF-") return false;
  // Qt's trailer and the lines after it take a few hundred bytes.
  constexpr qint64 kTailBytes = 2048;
  const qint64 tail_at = std::max<qint64>(0, size - kTailBytes);
  if (!pdf.seek(tail_at)) return false;
  const QString tail = QString::fromLatin1(pdf.read(size - tail_at));
  if (tail.size() != size - tail_at) return false;
  static const QRegularExpression last_lines(R"(startxref\s+(\d{1,15})\s+%%EOF\r?\n\z)");
  const QRegularExpressionMatch end = last_lines.match(tail);
  if (!end.hasMatch()) return false;
  const qint64 startxref_at = tail_at + end.capturedStart(0);
  const qint64 xref_at = end.captured(1).toLongLong();
  if (xref_at >= startxref_at || !pdf.seek(xref_at)) return false;
  // One section of N entries of 20 bytes each, and the trailer right after.
  static const QRegularExpression table_head(R"(\Axref\r?\n0 (\d{1,9}) ?\r?\n)");
  const QRegularExpressionMatch head = table_head.match(QString::fromLatin1(pdf.read(32)));
  if (!head.hasMatch()) return false;
  const qint64 entries = head.captured(1).toLongLong();
  const qint64 trailer_at = xref_at + head.capturedLength(0) + 20 * entries;
  if (trailer_at < tail_at || trailer_at >= startxref_at) return false;
  static const QRegularExpression trailer(
      R"(\Atrailer\s*<<.*/Size (\d+)\b.*>>\s*\z)", QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch t =
      trailer.match(tail.mid(trailer_at - tail_at, startxref_at - trailer_at));
  return t.hasMatch() && t.captured(1).toLongLong() == entries;
}

}  // namespace platform
