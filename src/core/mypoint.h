/*
 * Holds a pair of integer coordinates that can be built, changed and compared in constant
 * expressions. Equality is exact on both coordinates, and the operator goes through equals, so the
 * two cannot disagree.
 */
#pragma once

#include <cstdint>

// A point of the layout in integer units.
class mypoint {
 public:
  constexpr mypoint() noexcept = default;
  constexpr mypoint(std::int32_t x_, std::int32_t y_) noexcept : x(x_), y(y_) {}

  constexpr void set(std::int32_t x_, std::int32_t y_) noexcept {
    x = x_;
    y = y_;
  }
  constexpr void assign(const mypoint& other) noexcept { *this = other; }
  constexpr bool is_zero() const noexcept { return x == 0 && y == 0; }
  constexpr bool equals(const mypoint& other) const noexcept { return x == other.x && y == other.y; }
  friend constexpr bool operator==(const mypoint& a, const mypoint& b) noexcept { return a.equals(b); }

  std::int32_t x = 0;
  std::int32_t y = 0;
};
