#pragma once
// Units of the page and of pictures, and their conversions in one place.

#include <cmath>

namespace platform {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
// The screen the picture surfaces are sized for: 96 dpi.
constexpr int kTwipsPerPixel = 15;

inline double twips_to_mm(double twips) { return twips * kMmPerInch / kTwipsPerInch; }
inline double mm_to_twips(double mm) { return mm * kTwipsPerInch / kMmPerInch; }
inline double points_to_mm(double pt) { return pt * kMmPerInch / kPointsPerInch; }

// The start of the printer dot (dot_mm wide, counted from the page's edge)
// that mm falls in, and the end of it: the dots a rasteriser darkens for ink
// that reaches into them. A position on a dot's edge, give or take float
// noise, stays on it.
inline constexpr double kOnDotEdge = 1e-6;
inline double dot_start_mm(double mm, double dot_mm) {
  return std::floor(mm / dot_mm + kOnDotEdge) * dot_mm;
}
inline double dot_end_mm(double mm, double dot_mm) {
  return std::ceil(mm / dot_mm - kOnDotEdge) * dot_mm;
}

}  // namespace platform
