#include "platform/text_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

qsizetype prefix_within(const QString& text, double limit, const TextWidth& width,
                        qsizetype most) {
  const qsizetype end = std::clamp<qsizetype>(most, 0, text.size());
  const auto within = [&](qsizetype n) { return n == 0 || width(text.left(n)) <= limit; };

  // Estimate: the width of a prefix as the sum of its chunks' widths, the
  // chunks doubling from the start until the sum passes the limit; then the
  // last chunk halved.
  qsizetype lo = 0, hi = -1;
  double lo_width = 0;
  for (qsizetype step = 16; lo < end; step *= 2) {
    const qsizetype next = std::min(end, lo + step);
    const double next_width = lo_width + width(text.mid(lo, next - lo));
    if (next_width > limit) {
      hi = next;
      break;
    }
    lo = next;
    lo_width = next_width;
  }
  if (hi >= 0) {
    while (hi - lo > 1) {
      const qsizetype mid = lo + (hi - lo) / 2;
      const double mid_width = lo_width + width(text.mid(lo, mid - lo));
      if (mid_width > limit) {
        hi = mid;
      } else {
        lo = mid;
        lo_width = mid_width;
      }
    }
  }

  // Whole prefixes around the estimate, in doubling steps, until one within
  // and the next beyond bracket the answer; then halved.
  const qsizetype n = lo;
  qsizetype good, bad;  // known within; known beyond (or end + 1)
  if (within(n)) {
    good = n;
    bad = end + 1;
    for (qsizetype step = 1; good < end; step *= 2) {
      const qsizetype next = std::min(end, n + step);
      if (!within(next)) {
        bad = next;
        break;
      }
      good = next;
    }
    if (bad > end) return good;
  } else {
    bad = n;
    good = 0;
    for (qsizetype step = 1;; step *= 2) {
      const qsizetype prev = std::max<qsizetype>(0, n - step);
      if (within(prev)) {
        good = prev;
        break;
      }
      bad = prev;
    }
  }
  while (bad - good > 1) {
    const qsizetype mid = good + (bad - good) / 2;
    (within(mid) ? good : bad) = mid;
  }
  return good;
}

qsizetype most_characters(double room, double dot, double narrowest) {
  if (!(room > 0) || !(dot > 0) || !(narrowest > 0)) return 0;
  const double count = std::ceil(room / narrowest / dot * kCharactersPerDot);
  return count >= 1e15 ? qsizetype(1e15) : static_cast<qsizetype>(count);
}

qsizetype reaching_length(const QString& text, double room, double dot, const TextWidth& width,
                          double narrowest) {
  if (!(room > 0) || text.isEmpty()) return 0;
  qsizetype n = prefix_within(text, room / narrowest, width, most_characters(room, dot, narrowest));
  if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate()) --n;
  return n;
}

int first_fitting(int count, const std::function<bool(int)>& fits) {
  if (count <= 1 || fits(0)) return 0;
  // Doubling steps from the largest size keep the common case, a text that
  // needs a few sizes, to a few tries; then the bracket is halved.
  int bad = 0, good = count - 1;
  for (int step = 1; bad + step < count - 1; step *= 2) {
    if (fits(bad + step)) {
      good = bad + step;
      break;
    }
    bad += step;
  }
  while (good - bad > 1) {
    const int mid = bad + (good - bad) / 2;
    (fits(mid) ? good : bad) = mid;
  }
  return good;
}

}  // namespace platform
