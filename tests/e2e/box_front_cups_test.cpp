// The whole road through a real CUPS scheduler: the running main window loads
// a box-front order and prints it on a queue; the job the scheduler kept is
// read back like the label printer would: its media, its pages, and every
// EAN-13 decoded from the pages rasterised at the printer's 203 dpi.
#include "e2e/cups_fixture.h"

namespace {

using BoxFrontThroughCups = e2e::ThroughCups;
using e2e::Job;
using e2e::job_documents;
using e2e::new_job;

TEST_F(BoxFrontThroughCups, PricedItemPrintsEveryPairWithACodeThatScans) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_203", 0);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";

  EXPECT_EQ(job.media, "Custom.450x133");  // 9000 x 2660 twips
  e2e::expect_pages(job, 3, 158.75, 46.92);  // 2 + 3 + 1 pairs, two across
  const std::map<std::string, int> expected = {
      {"7891000000342", 2}, {"7891000000359", 3}, {"7891000000366", 1}};
  EXPECT_EQ(codes_on(job, 3), expected);
  // The default printer is current again.
  EXPECT_EQ(printers.current_printer(), "Etiquetas_Raw");
  // The queue's driver names its 203 dpi: the labels were drawn in its dots.
  ASSERT_TRUE(printers.select("Etiquetas_203"));
  EXPECT_EQ(printers.printer().resolution_dpi(), 203);
}

TEST_F(BoxFrontThroughCups, ItemWithoutPriceOnTheRawQueue) {
  const QStringList before = job_documents();
  load_and_print("Etiquetas_Raw", 1);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const Job job = new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x133");
  const std::map<std::string, int> expected = {{"7892000000202", 1}, {"7892000000219", 2}};
  EXPECT_EQ(codes_on(job, 2), expected);
}

}  // namespace
