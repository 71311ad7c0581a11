#pragma once
// The right-hand strip of a pack-accessory label as the printer prints it:
// the standing Code 128 and, beside it, the UC code as turned text.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/pdf_pages.h"

namespace testing_support {

struct BarsAndCode {
  QRect bars;          // null when the strip holds no ink
  QRect code;          // the ink right of the bars; null when there is none
  int code_runs = 0;   // how many blank columns split that ink, plus one
};

// The ink right of the description's start (from X+21 mm, where the barcode's
// box starts, to just short of the next label's texts at X+40.8 mm) and below
// the logo (from Y+8 mm), in dots of a page rasterised at dpi, for the label
// whose origin is (x_mm, y_mm). Split at blank columns, the bars are the part
// that reaches lowest (they stand down to Y+41 mm, the texts end higher);
// what lies right of them is the code text.
inline BarsAndCode pack_bars_and_code(const QImage& page, double x_mm, double y_mm, int dpi) {
  const auto dots = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
  const QRect strip(QPoint(dots(x_mm + 21), dots(y_mm + 8)),
                    QPoint(dots(x_mm + 40.8) - 1, page.height() - 1));
  const std::vector<QRect> runs = ink_runs_across(page, strip);
  BarsAndCode found;
  const auto lowest = std::max_element(runs.begin(), runs.end(), [](const QRect& a, const QRect& b) {
    return a.bottom() < b.bottom();
  });
  if (lowest == runs.end()) return found;
  found.bars = *lowest;
  for (auto it = lowest + 1; it != runs.end(); ++it) {
    found.code |= *it;
    ++found.code_runs;
  }
  return found;
}

}  // namespace testing_support
