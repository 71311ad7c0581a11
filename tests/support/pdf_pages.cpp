/*
 * Reads a PDF back through external tools: pdfinfo for page sizes, and pdftoppm or Ghostscript for
 * greyscale PGM pages in a temporary folder. ink_box scans pixels for dark ones, and
 * ink_runs_across calls it once per column to group ink into separate boxes.
 */
#include "support/pdf_pages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testing_support {

std::vector<QSizeF> pdf_page_sizes_mm(const QString& pdf_path) {
  QProcess p;
  // The last page of 9999 makes pdfinfo print one size line per page instead of only the first.
  p.start("pdfinfo", {"-f", "1", "-l", "9999", pdf_path});
  p.waitForFinished(60000);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<QSizeF> sizes;
  static const QRegularExpression re(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)");
  for (auto it = re.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    // Points to millimetres at 72 pt per inch: 595.28 pts gives 210.0 mm.
    sizes.emplace_back(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
  }
  return sizes;
}

std::vector<QImage> rasterise_pdf(const QString& pdf_path, int dpi, Rasteriser by) {
  QTemporaryDir dir;
  QProcess p;
  if (by == Rasteriser::Ghostscript)
    p.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw",
                   "-r" + QString::number(dpi), "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1",
                   "-o", dir.filePath("page-%05d.pgm"), pdf_path});
  else
    p.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector", "no",
                         pdf_path, dir.filePath("page")});
  p.waitForFinished(120000);
  std::vector<QImage> pages;
  // Sorting by name gives page order only while page numbers in the file names have the same
  // width.
  QStringList files = QDir(dir.path()).entryList({"page*.pgm"}, QDir::Files, QDir::Name);
  for (const QString& f : files) pages.push_back(QImage(dir.filePath(f)));
  return pages;
}

QRect ink_box(const QImage& page, const QRect& rect) {
  QRect box;
  // Clipping keeps pixel() inside the image, and an empty intersection yields a null box.
  const QRect inside = rect & page.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

std::vector<QRect> ink_runs_across(const QImage& page, const QRect& rect) {
  std::vector<QRect> runs;
  const QRect inside = rect & page.rect();
  bool in_run = false;
  for (int x = inside.left(); x <= inside.right(); ++x) {
    // Touching inked columns join into one box, and a blank column ends it: ink in columns 3–4 and
    // 7 gives two boxes.
    const QRect column = ink_box(page, QRect(x, inside.top(), 1, inside.height()));
    if (column.isNull()) {
      in_run = false;
      continue;
    }
    if (in_run)
      runs.back() |= column;
    else
      runs.push_back(column);
    in_run = true;
  }
  return runs;
}

}  // namespace testing_support
