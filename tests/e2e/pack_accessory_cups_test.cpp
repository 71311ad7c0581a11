// A pack-accessory order through the private CUPS scheduler: one label per
// pack of the material, two across, each vertical Code 128 reading its UC
// code from the bottom at the printer's 203 dpi.
#include "e2e/cups_fixture.h"

namespace {

using PackAccessoryThroughCups = e2e::ThroughCups;

TEST_F(PackAccessoryThroughCups, OneLabelPerPackWithAVerticalCodeThatScans) {
  const QStringList before = e2e::job_documents();
  load_and_print("Etiquetas_203", 0, "Pack Acessorio", "1800");
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  const e2e::Job job = e2e::new_job(before);
  ASSERT_FALSE(job.document.isEmpty()) << "no job reached the scheduler";
  EXPECT_EQ(job.media, "Custom.450x133");
  // Packs 1 to 5 chosen; 4 and 5 are another material's.
  const std::map<std::string, int> expected = {{"UC0001", 1}, {"UC0002", 1}, {"UC0003", 1}};
  EXPECT_EQ(codes_on(job, 2, ZXing::BarcodeFormat::Code128), expected);
}

}  // namespace
