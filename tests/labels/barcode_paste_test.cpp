/*
 * Checks snapped_barcode_width_mm and paste_barcode against the recording printer. The width
 * function is expected to move a requested width to a nearby one where every picture pixel covers
 * a whole number of printer dots. It should return the request unchanged when the resolution or
 * pixel count is not positive, or when no whole count lies within 1 mm. paste_barcode is expected
 * to record one picture at the given corner and height, across that snapped width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "labels/shared/barcode_paste.h"
#include "support/doubles.h"

using testing_support::PrintOp;
using testing_support::RecordingPrinter;

namespace {

TEST(BarcodePaste, WidthSnapsToWholeDotsPerPixelWithinOneMillimetre) {
  // 141 px is the EAN-13 picture at the default width factor 1.1.
  for (int px : {141}) {
    for (int dpi : {203, 300, 600}) {
      SCOPED_TRACE(testing::Message() << px << " px at " << dpi << " dpi");
      const double w = labels::shared::snapped_barcode_width_mm(px, 35, dpi);
      // Millimetres become dots as w * dpi / 25.4. For example, 2 dots per pixel at 203 dpi gives
      // 282 dots, which is 35.28 mm.
      const double dots_per_px = w * dpi / 25.4 / px;
      EXPECT_NEAR(dots_per_px, std::round(dots_per_px), 1e-9);
      EXPECT_GE(std::round(dots_per_px), 1);
      EXPECT_LT(std::abs(w - 35), 1.0);
    }
  }
}

TEST(BarcodePaste, WidthKeptWhenResolutionUnknownOrNoWholeFitNearby) {
  EXPECT_DOUBLE_EQ(labels::shared::snapped_barcode_width_mm(141, 35, 0), 35);
  EXPECT_DOUBLE_EQ(labels::shared::snapped_barcode_width_mm(141, 35, -1), 35);
  EXPECT_DOUBLE_EQ(labels::shared::snapped_barcode_width_mm(0, 35, 203), 35);
  // 400 px at 203 dpi: one dot per pixel is already 50 mm.
  EXPECT_DOUBLE_EQ(labels::shared::snapped_barcode_width_mm(400, 35, 203), 35);
  // 128 px (factor 1.0) at 203 dpi: 2 dots per pixel would be 32.03 mm.
  EXPECT_DOUBLE_EQ(labels::shared::snapped_barcode_width_mm(128, 35, 203), 35);
}

TEST(BarcodePaste, BoxKeepsItsLeftEdgeAndHeight) {
  RecordingPrinter printer("p", 203);
  QImage picture(141, 27, QImage::Format_RGB32);
  picture.fill(Qt::white);
  labels::shared::paste_barcode(printer, picture, 13.4, 36, 35, 14);
  const auto pictures = printer.of_kind(PrintOp::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_DOUBLE_EQ(pictures[0].x, 13.4);
  EXPECT_DOUBLE_EQ(pictures[0].y, 36);
  EXPECT_DOUBLE_EQ(pictures[0].h, 14);
  EXPECT_NEAR(pictures[0].w, 2 * 141 * 25.4 / 203, 1e-9);
  EXPECT_EQ(pictures[0].source, QRectF(picture.rect()));
}

}  // namespace
