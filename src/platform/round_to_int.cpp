/*
 * Turns a float layout value into an int, settling NaN and range before the cast, where either
 * would be undefined behaviour.
 */
#include "platform/round_to_int.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

int round_to_int(float value) {
  const double rounded = static_cast<double>(value + 0.5f);
  if (std::isnan(rounded)) return 0;
  constexpr double low = std::numeric_limits<int>::min();
  constexpr double high = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(rounded), low, high));
}

}  // namespace platform
