// Queues whose drivers offer several resolutions: the labels are drawn in the
// dots of the one the job prints at, so the turned code text lands where its
// dot position says, the bars are whole dots and every symbol decodes, read
// at that resolution.
#include <QFile>
#include <QProcess>

#include "barcodes/code128.h"
#include "e2e/cups_fixture.h"
#include "platform/job_resolution.h"
#include "platform/qt_print_surface.h"
#include "support/bar_runs.h"

namespace {

struct Queue {
  const char* name;
  int dpi;
};

int dots(double mm, int dpi) { return qRound(mm * dpi / 25.4); }
double mm(int dots, int dpi) { return dots * 25.4 / dpi; }

// The smallest box holding every dark dot of region; empty when none.
QRect ink_in(const QImage& page, const QRect& region) {
  QRect box;
  const QRect r = region.intersected(page.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// A fresh settings file: columns at 0 and 40 mm, the top at 3 mm.
constexpr double kColumnMm[] = {0, 40};
constexpr double kTopMm = 3;

class ResolutionThroughCups : public e2e::ThroughCups,
                              public ::testing::WithParamInterface<Queue> {};

TEST_P(ResolutionThroughCups, PackLabelsAreDrawnInThePrintersDots) {
  const Queue queue = GetParam();
  const QStringList before = e2e::job_documents();
  load_and_print(queue.name, 0, "Pack Acessorio", "1800");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const e2e::Job job = e2e::new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  ASSERT_TRUE(printers.select(queue.name));
  EXPECT_EQ(printers.printer().resolution_dpi(), queue.dpi);

  const int dpi = queue.dpi;
  const std::vector<QImage> pages = testing_support::rasterise_pdf(job.document, dpi);
  const std::map<std::string, int> expected = {{"UC0001", 1}, {"UC0002", 1}, {"UC0003", 1}};
  EXPECT_EQ(codes_on(pages, 2, ZXing::BarcodeFormat::Code128, dpi), expected);
  ASSERT_EQ(pages.size(), 2u);

  // The turned code's reference point: the margins taken as dots, plus 290
  // dots in column 1 and 575 in column 2, 300 dots down, all of them dots of
  // a 203 dpi printer.
  const int text_dots[] = {290, 575};
  const auto job_dots = [dpi](double dots_at_203) { return qRound(dots_at_203 * dpi / 203); };
  const QStringList codes = {"UC0001", "UC0002", "UC0003"};
  for (int label = 0; label < codes.size(); ++label) {
    const QImage& page = pages[label / 2];
    const int c = label % 2;
    SCOPED_TRACE(testing::Message() << codes[label].toStdString() << " at " << dpi << " dpi");
    const int x0 = job_dots(qRound(kColumnMm[c]) + text_dots[c]);
    const int y0 = job_dots(qRound(kTopMm) + 300);
    // The first letter stands on the reference point: its cap line faces
    // left, the ascent less the cap height (about 0.7 mm) right of the point,
    // and its ink ends a side bearing (about 0.3 mm) above it.
    const QRect first_letter = ink_in(page, QRect(QPoint(x0 - dots(1, dpi), y0 - dots(3, dpi)),
                                                  QPoint(x0 + dots(2.5, dpi), y0 + dots(1, dpi))));
    ASSERT_FALSE(first_letter.isEmpty());
    EXPECT_NEAR(mm(first_letter.left(), dpi), mm(x0, dpi) + 0.7, 0.3);
    EXPECT_NEAR(mm(first_letter.bottom() + 1, dpi), mm(y0, dpi) - 0.3, 0.3);
    // Up the middle of the standing symbol's box.
    const double x_mm = kColumnMm[c] + 21 + 18.5 / 2;
    testing_support::expect_whole_dot_column(
        page, dots(x_mm, dpi), dots(kTopMm - 0.75, dpi), dots(kTopMm - 0.75 + 42, dpi),
        static_cast<int>(barcodes::code128_modules(codes[label]).size()));
  }
}

TEST_P(ResolutionThroughCups, BoxFrontBarsAreWholeDotsAndScan) {
  const Queue queue = GetParam();
  const QStringList before = e2e::job_documents();
  load_and_print(queue.name, 0);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const e2e::Job job = e2e::new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";

  const int dpi = queue.dpi;
  const std::vector<QImage> pages = testing_support::rasterise_pdf(job.document, dpi);
  const std::map<std::string, int> expected = {
      {"7891000000342", 2}, {"7891000000359", 3}, {"7891000000366", 1}};
  EXPECT_EQ(codes_on(pages, 3, ZXing::BarcodeFormat::EAN13, dpi), expected);
  for (size_t i = 0; i < pages.size(); ++i)
    for (double x_mm : kColumnMm) {
      SCOPED_TRACE(testing::Message()
                   << "page " << i + 1 << " at " << x_mm << " mm, " << dpi << " dpi");
      // A row 2 mm into the barcode box, right of the reference box.
      testing_support::expect_whole_dot_row(pages[i], dots(kTopMm + 33 + 2, dpi),
                                            dots(x_mm + 13.9, dpi), dots(x_mm + 40, dpi), 95);
    }
}

bool lpadmin(const QStringList& arguments) {
  QProcess p;
  p.start("lpadmin", arguments);
  return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The queue is asked for every job: a choice made on it between two jobs
// holds for the next, never for the one being drawn.
TEST(ResolutionOfEachJob, FollowsAChoiceMadeOnTheQueueBetweenJobs) {
  ASSERT_FALSE(qEnvironmentVariable("CUPS_SERVER").isEmpty());
  const QString queue = "Etiquetas_Changing";
  ASSERT_TRUE(lpadmin({"-p", queue, "-E", "-v", "file:///dev/null", "-P",
                       qEnvironmentVariable("ETIQUETAS_CUPS_DIR") + "/label-multi-203.ppd"}));
  auto surface = platform::QtPrintSurface::for_printer(queue);
  EXPECT_EQ(surface->resolution_dpi(), 203);
  surface->set_page_size_twips(9000, 2660);
  surface->print_text_at(1, 1, "x");
  ASSERT_TRUE(lpadmin({"-p", queue, "-o", "printer-resolution-default=300dpi"}));
  EXPECT_EQ(surface->resolution_dpi(), 203);
  EXPECT_TRUE(surface->end_doc());
  EXPECT_EQ(surface->resolution_dpi(), 300);
  EXPECT_TRUE(lpadmin({"-x", queue}));
}

TEST(ResolutionOfEachJob, RawQueueIsTakenAsALabelPrinter) {
  ASSERT_FALSE(qEnvironmentVariable("CUPS_SERVER").isEmpty());
  EXPECT_EQ(platform::QtPrintSurface::for_printer("Etiquetas_Raw")->resolution_dpi(),
            platform::kUnnamedQueueDpi);
}

// Queues naming a resolution no label can be drawn at: one chosen on the
// queue past the int range, one whose driver's default is 1 dpi.
class RefusedResolutionThroughCups : public e2e::ThroughCups {
 protected:
  static QString cups_dir() { return qEnvironmentVariable("ETIQUETAS_CUPS_DIR"); }
  static void SetUpTestSuite() {
    QFile multi(cups_dir() + "/label-multi-203.ppd");
    ASSERT_TRUE(multi.open(QIODevice::ReadOnly));
    QFile bad(cups_dir() + "/label-1dpi.ppd");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(multi.readAll().replace("*DefaultResolution: 203dpi", "*DefaultResolution: 1dpi"));
    bad.close();
    ASSERT_TRUE(lpadmin({"-p", "Etiquetas_Chosen_Huge", "-E", "-v", "file:///dev/null", "-P",
                         multi.fileName()}));
    ASSERT_TRUE(lpadmin(
        {"-p", "Etiquetas_Chosen_Huge", "-o", "printer-resolution-default=1000000000dpcm"}));
    ASSERT_TRUE(
        lpadmin({"-p", "Etiquetas_Driver_1dpi", "-E", "-v", "file:///dev/null", "-P", bad.fileName()}));
  }
  static void TearDownTestSuite() {
    lpadmin({"-x", "Etiquetas_Chosen_Huge"});
    lpadmin({"-x", "Etiquetas_Driver_1dpi"});
  }
};

TEST_F(RefusedResolutionThroughCups, NothingPrintsAndTheMessageNamesQueueAndValue) {
  const std::pair<const char*, const char*> cases[] = {{"Etiquetas_Chosen_Huge", "1000000000dpcm"},
                                                       {"Etiquetas_Driver_1dpi", "1dpi"}};
  for (const auto& [queue, value] : cases) {
    SCOPED_TRACE(queue);
    const QStringList before = e2e::job_documents();
    load_and_print(queue, 0, "Acessório", "1900");
    EXPECT_EQ(dialogs.texts(),
              QStringList{QString::fromUtf8("Resolução inválida na impressora \"%1\": \"%2\" "
                                            "(aceitas de 100 a 2400 dpi).")
                              .arg(queue, value)});
    QTest::qWait(300);
    EXPECT_EQ(e2e::job_documents(), before);
  }
  // The queue put right prints at once: its resolution is asked again.
  ASSERT_TRUE(lpadmin({"-p", "Etiquetas_Chosen_Huge", "-o", "printer-resolution-default=203dpi"}));
  EXPECT_FALSE(printed_job("Etiquetas_Chosen_Huge", 0, "Acessório", "1900").document.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SeveralResolutions, ResolutionThroughCups,
                         ::testing::Values(Queue{"Etiquetas_Multi_203", 203},
                                           Queue{"Etiquetas_Multi_300", 300},
                                           Queue{"Etiquetas_Chosen_300", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
