#pragma once
// A recorded logo that gave way to a neighbour: pasted from its box's top-left
// corner, its aspect kept, just small enough that its ink keeps 0.2 mm clear,
// both inks taken as the printer's dots they may darken, the logo's a dot
// more every way (a picture may print a dot from its place).
#include <gtest/gtest.h>

#include <QRectF>

#include "labels/shared/label_ink.h"
#include "support/doubles.h"

namespace logo_testing {

// box: where the layout puts the logo whole, in page mm; dot_mm: the
// printer's dot.
inline void expect_just_clear_of(const testing_support::PrintOp& logo, const QRectF& box,
                                 const labels::shared::InkRows& neighbour, double dot_mm) {
  EXPECT_NEAR(logo.x, box.x(), 1e-9);
  EXPECT_NEAR(logo.y, box.y(), 1e-9);
  EXPECT_NEAR(logo.w / logo.h, box.width() / box.height(), 1e-9);
  EXPECT_LT(logo.h, box.height());
  // Its ink at a scale of its box.
  const auto ink = [&](double scale) {
    const double w = logo.w / logo.h * box.height() * scale, h = box.height() * scale;
    return labels::shared::picture_ink_rows(logo.picture, QRectF(logo.x, logo.y, w, h), logo.source)
        .as_pasted(dot_mm);
  };
  const labels::shared::InkRows other = neighbour.in_dots(dot_mm);
  const double scale = logo.h / box.height();
  EXPECT_FALSE(ink(scale).meets(other, 0.2 - 1e-9));
  // No more than it must: a little larger would meet it.
  EXPECT_TRUE(ink(scale + 2.0 / 4096).meets(other, 0.2));
}

}  // namespace logo_testing
