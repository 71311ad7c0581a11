// Every barcode layout, fed generated items and printed through the Qt PDF
// backend at label-printer resolutions: each symbol reads back as its data,
// its quiet zones hold no ink, no text's ink touches another element's, and
// nothing leaves its label.
#include <gtest/gtest.h>

#include "support/sweep_layouts.h"

namespace {

using testing_support::sweep::Layout;

class LabelSweep : public ::testing::TestWithParam<int> {};

TEST_P(LabelSweep, EveryLabelReadsAndNoInkOverlaps) {
  const int dpi = GetParam();
  for (const Layout& layout : testing_support::sweep::all_layouts()) {
    SCOPED_TRACE(testing::Message() << layout.name << " at " << dpi << " dpi");
    const auto report = testing_support::sweep::run_sweep(layout.batch, dpi, 30, 1100 + dpi,
                                                             layout.geometry);
    EXPECT_EQ(report.labels, 30);
    for (const auto& f : report.failures)
      ADD_FAILURE() << "label " << f.index << ": " << f.expected << " read as \"" << f.decoded
                    << "\", " << f.quiet_zone_dots << " dots in the quiet zones";
    for (const auto& p : report.problems) ADD_FAILURE() << p;
    for (const auto& c : report.collisions) ADD_FAILURE() << testing_support::sweep::describe(c);
    EXPECT_EQ(report.collision_free, report.labels);
    EXPECT_EQ(report.stray_dots, 0) << "dots outside the labels";
    EXPECT_TRUE(report.all_good());
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterResolutions, LabelSweep, ::testing::Values(203, 300));

}  // namespace
