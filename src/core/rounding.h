#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The layout's roundings, one rule each. They are bounded: lengths made from settings and levels
// read from a file may lie outside the int range, and are then held at its ends (NaN counts as 0).
// Inline, since a layout rounds at every step.

// Truncation toward zero.
inline int trunc_to_int(double value) {
  constexpr int low = std::numeric_limits<int>::min();
  constexpr int high = std::numeric_limits<int>::max();
  if (std::isnan(value)) return 0;
  if (value <= low) return low;
  if (value >= high) return high;
  // Inside the range the conversion truncates toward zero.
  return static_cast<int>(value);
}

// Add 0.5 in single precision, then truncate toward zero. Negative values therefore round toward
// zero by up to half a unit (-1.7 -> -1), which the layouts rely on.
inline int round_to_int(float value) { return trunc_to_int(static_cast<double>(value + 0.5f)); }

// A sum of layout integers held in the int range.
inline int clamp_to_int(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
