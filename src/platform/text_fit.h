#pragma once
// Narrowing a text to the room it has: the one rule both surfaces use.

namespace platform {

// The horizontal scale that brings a text of this width into the room given:
// 1 when it fits, 0 when there is no room at all (nothing is drawn).
inline double narrowing_scale(double width, double room) {
  if (!(width > 0) || width <= room) return 1.0;
  return room > 0 ? room / width : 0.0;
}

}  // namespace platform
