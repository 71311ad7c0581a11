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
  const char* refused = "";  // the value named, when the job is refused
};

class JobResolution : public ::testing::TestWithParam<QueueCase> {};

TEST_P(JobResolution, IsTheOneTheJobPrintsAtOrRefusedByName) {
  const platform::JobResolution job = platform::job_resolution(GetParam().queue);
  EXPECT_EQ(job.dpi, GetParam().dpi) << GetParam().what;
  EXPECT_EQ(job.refused, QString::fromUtf8(GetParam().refused)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Queues, JobResolution,
    ::testing::Values(
        // A driver with several resolutions, its default not the first listed.
        QueueCase{"driver default 203", {driver("203dpi"), ""}, 203},
        QueueCase{"driver default 300", {driver("300dpi"), ""}, 300},
        QueueCase{"driver with CRLF lines", {"*DefaultResolution: 300dpi\r\n", ""}, 300},
        // The scheduler reports the queue's choice ahead of the driver's default.
        QueueCase{"queue chose 600", {driver("203dpi"), "600dpi"}, 600},
        QueueCase{"reported as the driver says", {driver("300dpi"), "300dpi"}, 300},
        // A driverless printer has no driver file: what it reports.
        QueueCase{"driverless", {"", "300dpi"}, 300},
        QueueCase{"driverless in dots per cm", {"", "118dpcm"}, 300},
        // Nothing names a resolution: a raw queue, an unreachable scheduler.
        QueueCase{"raw queue", {"", ""}, platform::kUnnamedQueueDpi},
        QueueCase{"driver naming none", {"*PPD-Adobe: \"4.3\"\n", ""}, platform::kUnnamedQueueDpi},
        // A resolution named that no label can be drawn at is refused, never
        // replaced by another: not the driver's for a bad report, nor 203.
        QueueCase{"reported past the int range", {driver("203dpi"), "1000000000dpcm"}, 0,
                  "1000000000dpcm"},
        QueueCase{"reported 1 dpi", {"", "1dpi"}, 0, "1dpi"},
        QueueCase{"reported the largest int", {"", "2147483647dpi"}, 0, "2147483647dpi"},
        QueueCase{"unreadable report", {driver("203dpi"), "fast"}, 0, "fast"},
        QueueCase{"unreadable driver default", {driver("Unknown"), ""}, 0, "Unknown"},
        QueueCase{"driver default on the next line",
                  {"*DefaultResolution:\n300dpi\n*Resolution 300dpi/300 dpi: \"\"\n", ""}, 0,
                  ""}));

TEST(ResolutionText, ReadsDotsPerInchFromEveryFormWithinBounds) {
  const std::vector<std::pair<QString, int>> cases = {
      {"203dpi", 203}, {"300x600dpi", 300}, {"600DPI", 600}, {"300 dpi", 300},
      {"80dpcm", 203}, {"118dpcm", 300},
      {"100dpi", 100}, {"2400dpi", 2400}, {"945dpcm", 2400},
      // No resolution, or one outside 100..2400 dpi on either figure.
      {"", 0}, {"dpi", 0}, {"0dpi", 0}, {"-300dpi", 0}, {"300", 0}, {"300 dots", 0},
      {"1dpi", 0}, {"99dpi", 0}, {"2401dpi", 0}, {"39dpcm", 0}, {"946dpcm", 0},
      {"2147483647dpi", 0}, {"2147483648dpi", 0}, {"99999999999999999999dpi", 0},
      {"1000000000dpcm", 0}, {"300x1dpi", 0}, {"300x4294967296dpi", 0},
      // One line only.
      {"300dpi\n", 0}, {"\n300dpi", 0}, {"300\ndpi", 0}};
  for (const auto& [text, dpi] : cases)
    EXPECT_EQ(platform::dpi_of(text), dpi) << text.toStdString();
}

TEST(ResolutionText, DriverDefaultIsTheMarkedChoiceOnItsOwnLine) {
  EXPECT_EQ(platform::driver_default_resolution(driver("600dpi")), QString("600dpi"));
  EXPECT_EQ(platform::driver_default_resolution(driver("300x300dpi")), QString("300x300dpi"));
  EXPECT_EQ(platform::driver_default_resolution("*DefaultResolution:\t203dpi \r\n"),
            QString("203dpi"));
  // A value on the next line is not this keyword's.
  EXPECT_EQ(platform::driver_default_resolution("*DefaultResolution:\n300dpi\n"), QString(""));
  // A choice line is not the default.
  EXPECT_EQ(platform::driver_default_resolution("*Resolution 203dpi/203 dpi: \"\"\n"),
            std::nullopt);
}

}  // namespace
