#pragma once

#include <cstdint>
#include <string_view>

// A length of the equation settings: a value with a unit. Percentages are taken of a base size.
class cunit {
 public:
  static constexpr std::int32_t none = 0;  // a plain number, read as its value
  static constexpr std::int32_t percent = 1;
  static constexpr std::int32_t pt = 2;
  static constexpr std::int32_t q = 3;
  static constexpr std::int32_t mm = 4;
  static constexpr std::int32_t in = 5;
  static constexpr std::int32_t pc = 6;

  constexpr cunit() = default;
  constexpr cunit(std::int32_t unit, float value) : unit_(unit), value_(value) {}

  constexpr std::int32_t unit() const { return unit_; }
  constexpr float value() const { return value_; }

  // The value in the target unit, in single precision; a base below 1 point counts as 12.
  float convert_to(std::int32_t target, float base) const;

  // The value in points, in double precision; percent is of the base as given.
  double to_points(double base) const;

  // Converts the value into the unit and keeps it; nothing happens when the unit is already the
  // current one or the current unit is a plain number.
  void set_unit(std::int32_t unit, float base);

  // "%", "pt", "q", "mm", "in", "pc", or a single blank for a plain number or an unknown unit.
  std::string_view unit_name() const;

  friend constexpr bool operator==(const cunit&, const cunit&) = default;

 private:
  std::int32_t unit_ = pt;
  float value_ = 0.0f;
};
