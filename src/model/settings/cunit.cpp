/*
 * Converts lengths between units by way of points. convert_to chains points_from and points_to in
 * single precision, and set_unit stores its result; to_points works separately in double
 * precision.
 */
#include "model/settings/cunit.h"

namespace {

// Points per Q and per millimetre. The single-precision conversion uses the factors as floats.
constexpr double points_per_q = 0.708661;
constexpr double points_per_mm = 2.83465;
constexpr float points_per_q_f = static_cast<float>(points_per_q);
constexpr float points_per_mm_f = static_cast<float>(points_per_mm);

float points_from(std::int32_t unit, float value, float base) {
  switch (unit) {
    case cunit::percent: return value * base / 100.0f;
    case cunit::pt: return value;
    case cunit::q: return value * points_per_q_f;
    case cunit::mm: return value * points_per_mm_f;
    case cunit::in: return value * 72.0f;
    case cunit::pc: return value * 12.0f;
    // Plain numbers and unknown units have no length in points and give 0.
    default: return 0.0f;
  }
}

float points_to(std::int32_t unit, float points, float base) {
  switch (unit) {
    case cunit::percent: return points * 100.0f / base;
    case cunit::pt: return points;
    case cunit::q: return points / points_per_q_f;
    case cunit::mm: return points / points_per_mm_f;
    case cunit::in: return points / 72.0f;
    case cunit::pc: return points / 12.0f;
    default: return 0.0f;
  }
}

}  // namespace

float cunit::convert_to(std::int32_t target, float base) const {
  // Replacing a small base also keeps points_to from dividing by 0. With base 0, 50 percent
  // becomes 6 pt.
  const float effective_base = base < 1.0f ? 12.0f : base;
  return points_to(target, points_from(unit_, value_, effective_base), effective_base);
}

// The base is not adjusted here: 50 percent of base 0 is 0, where convert_to gives 6 pt.
double cunit::to_points(double base) const {
  const double value = value_;
  switch (unit_) {
    case percent: return value * base / 100.0;
    case pt: return value;
    case q: return value * points_per_q;
    case mm: return value * points_per_mm;
    case in: return value * 72.0;
    case pc: return value * 12.0;
    default: return 0.0;
  }
}

void cunit::set_unit(std::int32_t unit, float base) {
  // Without the check for none, a plain number would be overwritten with 0.
  if (unit == unit_ || unit_ == none) {
    return;
  }
  // The value must be converted before unit_ changes, since convert_to reads the old unit.
  value_ = convert_to(unit, base);
  unit_ = unit;
}

std::string_view cunit::unit_name() const {
  switch (unit_) {
    case percent: return "%";
    case pt: return "pt";
    case q: return "q";
    case mm: return "mm";
    case in: return "in";
    case pc: return "pc";
    default: return " ";
  }
}
