#pragma once
// The PDF file of a job, once Qt's writer has ended it.
#include <QSize>
#include <QtGlobal>
#include <vector>

class QFile;

namespace platform {

// A job's PDF as Qt's writer leaves it. That writer reports no failed write,
// so the file itself must show that it is whole.

// Whether the PDF, open for reading, is whole: it begins as a PDF and ends
// with its cross-reference table, trailer, startxref and %%EOF exactly where
// the table's own offset puts them, so its size is what was written. A file
// cut short, or short of bytes anywhere, or with bytes after its end, is not.
bool pdf_is_whole(QFile& pdf);

// The PDF is read this many bytes at a time, whatever the job's size.
inline constexpr qint64 kPdfChunkBytes = 64 * 1024;

// Qt 6.4 writes each page's MediaBox in whole points, whatever the unit of
// its page size: a 1165-twip stock (58.25 pt) becomes 58 pt while the job's
// media says 58.25. Each box of the PDF, open for reading and writing, is
// rewritten in place to its page's exact size (in twips, in the order begun),
// its top edge kept where Qt drew from, with the same number of bytes so the
// file's cross-reference offsets still hold. Boxes that do not match the
// pages begun are left as written. False when the file could not be read or
// written.
bool fit_media_boxes(QFile& pdf, const std::vector<QSize>& page_twips,
                     qint64 chunk_bytes = kPdfChunkBytes);

}  // namespace platform
