#include "platform/job_resolution.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

using platform::QueueResolution;

namespace {

// A label-printer driver offering several resolutions, one the default.
QString driver(const QString& default_resolution) {
  return QStringLiteral(
             "*PPD-Adobe: \"4.3\"\n"
             "*OpenUI *Resolution/Resolution: PickOne\n"
             "*OrderDependency: 10 AnySetup *Resolution\n"
             "*DefaultResolution: %1\n"
             "*Resolution 203dpi/203 dpi: \"<</HWResolution[203 203]>>setpagedevice\"\n"
             "*Resolution 300dpi/300 dpi: \"<</HWResolution[300 300]>>setpagedevice\"\n"
             "*Resolution 600dpi/600 dpi: \"<</HWResolution[600 600]>>setpagedevice\"\n"
             "*CloseUI: *Resolution\n")
      .arg(default_resolution);
}

struct QueueCase {
  const char* what;
  QueueResolution queue;
  int dpi;
};

class JobResolution : public ::testing::TestWithParam<QueueCase> {};

TEST_P(JobResolution, IsTheOneTheJobPrintsAt) {
  EXPECT_EQ(platform::job_resolution_dpi(GetParam().queue), GetParam().dpi) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Queues, JobResolution,
    ::testing::Values(
        // A driver with several resolutions, its default not the first listed.
        QueueCase{"driver default 203", {driver("203dpi"), ""}, 203},
        QueueCase{"driver default 300", {driver("300dpi"), ""}, 300},
        // The scheduler reports the queue's choice ahead of the driver's default.
        QueueCase{"queue chose 600", {driver("203dpi"), "600dpi"}, 600},
        QueueCase{"reported as the driver says", {driver("300dpi"), "300dpi"}, 300},
        // A driverless printer has no driver file: what it reports.
        QueueCase{"driverless", {"", "300dpi"}, 300},
        QueueCase{"driverless in dots per cm", {"", "118dpcm"}, 300},
        // Nothing names a resolution: a raw queue, an unreachable scheduler.
        QueueCase{"raw queue", {"", ""}, platform::kUnnamedQueueDpi},
        QueueCase{"driver naming none", {"*PPD-Adobe: \"4.3\"\n", ""}, platform::kUnnamedQueueDpi},
        QueueCase{"unreadable default", {driver("Unknown"), "fast"}, platform::kUnnamedQueueDpi}));

TEST(ResolutionText, ReadsDotsPerInchFromEveryForm) {
  const std::vector<std::pair<QString, int>> cases = {
      {"203dpi", 203}, {"300x600dpi", 300}, {"600DPI", 600}, {"80dpcm", 203}, {"118dpcm", 300},
      {"", 0},         {"dpi", 0},          {"0dpi", 0},     {"-300dpi", 0},  {"300", 0},
      {"300 dots", 0}};
  for (const auto& [text, dpi] : cases)
    EXPECT_EQ(platform::dpi_of(text), dpi) << text.toStdString();
}

TEST(ResolutionText, DriverDefaultIsTheMarkedChoiceNotTheFirst) {
  EXPECT_EQ(platform::driver_default_dpi(driver("600dpi")), 600);
  EXPECT_EQ(platform::driver_default_dpi(driver("300x300dpi")), 300);
  // A choice line is not the default.
  EXPECT_EQ(platform::driver_default_dpi("*Resolution 203dpi/203 dpi: \"\"\n"), 0);
}

}  // namespace
