// Hidden, tag and accessory orders printed from the running main window
// through the private CUPS scheduler; each job read back like the label
// printer would: its media, its pages, every EAN-13 decoded at 203 dpi.
#include "e2e/cups_fixture.h"
#include "support/bar_runs.h"

namespace {

using SmallLabelsThroughCups = e2e::ThroughCups;
using e2e::Job;
using e2e::job_documents;
using e2e::new_job;
using e2e::expect_pages;

TEST_F(SmallLabelsThroughCups, HiddenOrderWithItsHeaderPage) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_203", 0, "Oculta", "2100", [this] { window->Frame2->show(); });
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x58.25");  // 9000 x 1165 twips
  // Header page, then 2 + 1 + 1 pairs at two labels a pair, two across.
  expect_pages(job, 5, 158.75, 20.55);
  // Margins 3 and 45 put the labels at 5.3 and 50 mm.
  const std::map<std::string, int> expected = {
      {"7893000000346", 4}, {"7893000000353", 2}, {"7893000000360", 2}};
  EXPECT_EQ(codes_on(job, 5, ZXing::BarcodeFormat::EAN13, {{0, 50}, {50, 100}}), expected);
  EXPECT_EQ(printers.current_printer(), "Etiquetas_Raw");
}

TEST_F(SmallLabelsThroughCups, TagOrderOnTheTagPage) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_203", 0, "Tag", "2200");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.600x400");  // 12000 x 8000 twips
  expect_pages(job, 3, 211.67, 141.11);
  // Text blocks at 5 and 45 mm.
  const std::map<std::string, int> expected = {{"7894000000374", 2}, {"7894000000381", 4}};
  EXPECT_EQ(codes_on(job, 3, ZXing::BarcodeFormat::EAN13, {{0, 45}, {45, 100}}), expected);
}

TEST_F(SmallLabelsThroughCups, AccessoryOrderOddCountEndsWithAHalfRow) {
  const QStringList before = job_documents();
  // The stock calibrated to the top of the label: the symbol stands low on it.
  load_and_print("Etiquetas_203", 0, "Acessório", "1900", [this] {
    QFile ini(folder.file("Torvane.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[MargemOcultaZebra]\r\nMargem_oculta2=0\r\n");
  });
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x60");  // 9000 x 1200 twips
  expect_pages(job, 3, 158.75, 21.17);
  // Labels at -1.8 and 43.5 mm.
  const std::map<std::string, int> expected = {{"7895000000012", 5}};
  EXPECT_EQ(codes_on(job, 3, ZXing::BarcodeFormat::EAN13, {{0, 43.5}, {43.5, 100}}), expected);
}

// Queues whose drivers offer several resolutions: each job drawn in the dots
// it prints at, its bars whole dots and its symbols read at that resolution.
struct Queue {
  const char* name;
  int dpi;
};

class SmallLabelsAtTheirResolution : public e2e::ThroughCups,
                                     public ::testing::WithParamInterface<Queue> {};

TEST_P(SmallLabelsAtTheirResolution, HiddenLabelsScanAndTheirBarsAreWholeDots) {
  const Queue queue = GetParam();
  const QStringList before = job_documents();
  load_and_print(queue.name, 0, "Oculta", "2100");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  const std::vector<QImage> pages = testing_support::rasterise_pdf(job.document, queue.dpi);
  const std::map<std::string, int> expected = {
      {"7893000000346", 4}, {"7893000000353", 2}, {"7893000000360", 2}};
  EXPECT_EQ(codes_on(pages, 4, ZXing::BarcodeFormat::EAN13, queue.dpi, {{0, 50}, {50, 100}}),
            expected);
  const auto dots = [&](double mm) { return qRound(mm * queue.dpi / 25.4); };
  for (size_t i = 0; i < pages.size(); ++i)
    for (double x : {5.3, 50.0}) {
      SCOPED_TRACE(testing::Message() << "page " << i + 1 << " at " << x << " mm");
      // A row 2 mm into the symbol box, from its left edge.
      testing_support::expect_whole_dot_row(pages[i], dots(3 + 10 + 2), dots(x + 9.3) - 1,
                                            dots(x + 40), 95);
    }
}

TEST_P(SmallLabelsAtTheirResolution, TagsAndAccessoryLabelsScan) {
  const Queue queue = GetParam();
  QStringList before = job_documents();
  load_and_print(queue.name, 0, "Tag", "2200");
  Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no tag job reached the scheduler";
  const std::map<std::string, int> tags = {{"7894000000374", 2}, {"7894000000381", 4}};
  EXPECT_EQ(codes_on(job, 3, ZXing::BarcodeFormat::EAN13, {{0, 45}, {45, 100}}, queue.dpi), tags);

  before = job_documents();
  load_and_print(queue.name, 0, "Acessório", "1900", [this] {
    QFile ini(folder.file("Torvane.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[MargemOcultaZebra]\r\nMargem_oculta2=0\r\n");
  });
  job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no accessory job reached the scheduler";
  const std::map<std::string, int> accessories = {{"7895000000012", 5}};
  EXPECT_EQ(codes_on(job, 3, ZXing::BarcodeFormat::EAN13, {{0, 43.5}, {43.5, 100}}, queue.dpi),
            accessories);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(SeveralResolutions, SmallLabelsAtTheirResolution,
                         ::testing::Values(Queue{"Etiquetas_Multi_203", 203},
                                           Queue{"Etiquetas_Multi_300", 300},
                                           Queue{"Etiquetas_Chosen_300", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
