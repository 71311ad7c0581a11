#include "labels/shared/text_measure.h"

#include <cmath>
#include <limits>

namespace labels::shared {

qsizetype first_prefix_reaching(const QString& text, double limit_mm, const TextWidthMm& width_mm) {
  // The longest prefix still short of the limit, and one character more.
  const double short_of = std::nextafter(limit_mm, -std::numeric_limits<double>::infinity());
  return platform::prefix_within(text, short_of, width_mm, text.size()) + 1;
}

}  // namespace labels::shared
