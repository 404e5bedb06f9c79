/*
 * Turns floating-point and 64-bit values into int, held at the ends of its range.
 */
#include "core/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

int trunc_to_int(double value) {
  // Tested first, as std::clamp would hand NaN through to the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<int>::min();
  constexpr double high = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), low, high));
}

int round_to_int(float value) { return trunc_to_int(static_cast<double>(value + 0.5f)); }

int clamp_to_int(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
