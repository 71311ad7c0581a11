// The PDF a job is written to: whole or refused, on a folder with little room.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/job_pdf.h"
#include "platform/qt_print_surface.h"
#include "support/nearly_full_folder.h"
#include "support/pdf_pages.h"

namespace {

// Twenty 40 x 45 mm stock pages, each with a picture that compresses badly:
// a PDF of some tens of kilobytes.
void draw_pages(platform::PrintSurface& s, int pages = 20) {
  s.set_page_size_twips(9000, 2660);
  for (int p = 0; p < pages; ++p) {
    QImage noise(64, 64, QImage::Format_Mono);
    noise.setColor(0, qRgb(255, 255, 255));
    noise.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, ((x * 7 + y * 13 + p) * 2654435761u >> 7) & 1);
    s.paint_picture(noise, 5, 5, 30, 30);
    s.new_page();
  }
}

// Qt's PDF writer reports no failed write: on a full disk its end still says
// done, and the cut-off file would go out as a job. It also stays failed:
// every later document of the same printer came out empty.
TEST(QtPrintSurface, ShortWriteOfThePdfIsRefusedAndTheFileRemoved) {
  for (const qint64 left : {12 * 1024, 4 * 1024}) {
    SCOPED_TRACE(testing::Message() << left << " bytes left");
    testing_support::NearlyFullFolder folder(left);
    if (!folder.reason().isEmpty()) GTEST_SKIP() << folder.reason().toStdString();
    const QString pdf = folder.path() + "/out.pdf";
    auto surface = platform::QtPrintSurface::for_pdf(pdf, 203);
    draw_pages(*surface);
    EXPECT_FALSE(surface->end_doc());
    EXPECT_TRUE(folder.others().isEmpty()) << folder.others().join(", ").toStdString();
    // With room again, the same surface writes the next document whole.
    folder.make_room();
    draw_pages(*surface);
    ASSERT_TRUE(surface->end_doc());
    EXPECT_EQ(testing_support::pdf_page_sizes_mm(pdf).size(), 20u);
  }
}

QByteArray read_file(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void write_file(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

bool whole(const QString& path, const QByteArray& bytes) {
  write_file(path, bytes);
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return platform::pdf_is_whole(f);
}

// A file is whole only as the writer ended it: every way of losing or adding
// bytes is caught, wherever the cut falls.
TEST(JobPdf, OnlyAPdfAsItsWriterEndedItIsWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("job.pdf");
  {
    auto surface = platform::QtPrintSurface::for_pdf(path, 203);
    draw_pages(*surface);
    ASSERT_TRUE(surface->end_doc());
  }
  const QByteArray pdf = read_file(path);
  ASSERT_GT(pdf.size(), 16 * 1024);
  EXPECT_TRUE(whole(path, pdf));
  const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"4 KiB written", pdf.left(4096)},
      {"12 KiB written", pdf.left(12288)},
      {"cut inside the table", pdf.left(xref + 100)},
      {"no %%EOF", pdf.left(pdf.size() - 6)},
      {"no end of line after %%EOF", pdf.left(pdf.size() - 1)},
      {"a block lost before the table", pdf.left(8192) + pdf.mid(12288)},
      {"one byte lost before the table", pdf.left(xref - 1) + pdf.mid(xref)},
      {"bytes after %%EOF", pdf + "x\n"},
      {"not a PDF at all", QByteArray(pdf.size(), 'x')},
  };
  for (const Case& c : cases) EXPECT_FALSE(whole(path, c.bytes)) << c.what;
}

// Boxes as Qt writes them, and runs that only look like them; the second
// box and two of the look-alikes are split across every chunk boundary in
// turn as the chunk size grows.
TEST(JobPdf, MediaBoxesAreFittedInPlaceWhateverTheChunkSize) {
  const QByteArray written =
      "%PDF-1.4\n<< /Type /Page /MediaBox [0 0 450.000000 58.000000] >>\n"
      "/MediaBox [0 0 12 ]\n/MediaBox [/MediaBox [0 0 1 2 3]\n"
      "<< /Type /Page /MediaBox [0 0 450.000000 133.000000] >>\n%%EOF\n";
  const QByteArray fitted =
      "%PDF-1.4\n<< /Type /Page /MediaBox [0 -0.25 450.00 58.00    ] >>\n"
      "/MediaBox [0 0 12 ]\n/MediaBox [/MediaBox [0 0 1 2 3]\n"
      "<< /Type /Page /MediaBox [0 0.00 450.00 133.00     ] >>\n%%EOF\n";
  const std::vector<QSize> pages = {{9000, 1165}, {9000, 2660}};
  QTemporaryDir dir;
  const QString path = dir.filePath("job.pdf");
  const auto fit = [&](const std::vector<QSize>& begun, qint64 chunk) {
    write_file(path, written);
    QFile f(path);
    f.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    const bool ok = platform::fit_media_boxes(f, begun, chunk);
    f.close();
    return ok;
  };
  for (qint64 chunk = 1; chunk <= written.size() + 1; ++chunk) {
    SCOPED_TRACE(testing::Message() << chunk << "-byte chunks");
    ASSERT_TRUE(fit(pages, chunk));
    ASSERT_EQ(read_file(path), fitted);
  }
  // Boxes that do not match the pages begun are left as written.
  for (const std::vector<QSize>& begun : {std::vector<QSize>{{9000, 1165}},
                                          std::vector<QSize>{{9000, 1165}, {9000, 2660}, {9000, 2660}}}) {
    EXPECT_TRUE(fit(begun, platform::kPdfChunkBytes));
    EXPECT_EQ(read_file(path), written);
  }
}

TEST(JobPdf, AFileThatCannotBeWrittenIsAFailedFit) {
  QTemporaryDir dir;
  const QString path = dir.filePath("job.pdf");
  write_file(path, "/MediaBox [0 0 450.000000 58.000000]");
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  EXPECT_FALSE(platform::fit_media_boxes(f, {{9000, 1165}}));
}

}  // namespace
