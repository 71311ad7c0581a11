#include "labels/shared/text_measure.h"

#include <algorithm>

namespace labels::shared {

qsizetype first_prefix_reaching(const QString& text, double limit_mm, const TextWidthMm& width_mm) {
  const qsizetype length = text.size();
  const auto reaches = [&](qsizetype n) { return width_mm(text.left(n)) >= limit_mm; };

  // Estimate: the width of a prefix as the short prefix's width plus the rest.
  qsizetype lo = 0, hi = length;
  double lo_width = 0;
  while (hi - lo > 1) {
    const qsizetype mid = lo + (hi - lo) / 2;
    const double mid_width = lo_width + width_mm(text.mid(lo, mid - lo));
    if (mid_width >= limit_mm) {
      hi = mid;
    } else {
      lo = mid;
      lo_width = mid_width;
    }
  }

  // Kerning across the joints can move the answer a little: widen the range
  // around the estimate by doubling steps until whole prefixes bracket it.
  qsizetype n = hi;
  qsizetype short_end, long_end;  // first n with !reaches, first known to reach
  if (!reaches(n)) {
    short_end = n;
    for (qsizetype step = 1;; step *= 2) {
      const qsizetype next = std::min(length, n + step);
      if (next == length || reaches(next)) {
        long_end = next;
        break;
      }
      short_end = next;
    }
  } else if (n > 1 && reaches(n - 1)) {
    long_end = n - 1;
    for (qsizetype step = 2;; step *= 2) {
      const qsizetype prev = std::max<qsizetype>(0, n - step);
      if (prev == 0 || !reaches(prev)) {
        short_end = prev;
        break;
      }
      long_end = prev;
    }
  } else {
    return n;
  }
  while (long_end - short_end > 1) {
    const qsizetype mid = short_end + (long_end - short_end) / 2;
    (reaches(mid) ? long_end : short_end) = mid;
  }
  return long_end;
}

}  // namespace labels::shared
