#pragma once
// Measuring label texts without measuring every prefix: a description can be
// thousands of characters long (zero-width ones included), and measuring each
// prefix whole would take time growing with the square of its length.
#include <QString>
#include <functional>

namespace labels::shared {

using TextWidthMm = std::function<double(const QString&)>;

// The smallest n whose first n characters measure limit_mm or more, for a text
// that measures more than limit_mm whole. Widths of prefixes never shrink as
// characters are added, so the range is halved: each candidate is measured
// from the last prefix known to be short, which keeps the work linear in the
// text, and the answer is then checked on whole prefixes.
qsizetype first_prefix_reaching(const QString& text, double limit_mm, const TextWidthMm& width_mm);

}  // namespace labels::shared
