#pragma once
// Measuring label texts without measuring every prefix: a description can be
// thousands of characters long (zero-width ones included), and measuring each
// prefix whole would take time growing with the square of its length.
#include <QString>

#include "platform/text_fit.h"

namespace labels::shared {

using TextWidthMm = platform::TextWidth;

// The smallest n whose first n characters measure limit_mm or more, for a text
// that measures more than limit_mm whole. Only about twice the characters of
// the answer are measured (platform::prefix_within).
qsizetype first_prefix_reaching(const QString& text, double limit_mm, const TextWidthMm& width_mm);

}  // namespace labels::shared
