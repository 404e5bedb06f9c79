/*
 * Limits a length to a maximum that depends on its unit, and keeps the unit.
 */
#include "model/settings/setting_length_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr float max_points = 10000.0f;

// Indexed by unit code.
constexpr std::array<float, cunit::pc + 1> max_value_by_unit = {
    10000.0f,                   // plain number
    10000.0f,                   // percent
    max_points,                 // pt
    max_points / 0.708661f,     // q
    max_points / 2.83465f,      // mm
    max_points / 72.0f,         // in
    max_points / 12.0f,         // pc
};

}  // namespace

cunit bounded_setting_length(const cunit& length) {
  // A unit code without a table entry has no bound to apply, so the length goes back unchanged.
  if (length.unit() < 0 || length.unit() > cunit::pc) return length;
  const float bound = max_value_by_unit[static_cast<std::size_t>(length.unit())];
  // NaN needs its own case because clamp would pass it through. With a bound of about 138.9 in,
  // 200 in becomes 138.9 and -200 in becomes -138.9.
  const float value = std::isnan(length.value()) ? 0.0f : std::clamp(length.value(), -bound, bound);
  return cunit(length.unit(), value);
}
