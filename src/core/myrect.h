#pragma once

#include <algorithm>
#include <cstdint>

#include "core/mypoint.h"

// A rectangle of the layout in integer units (or pixels, as its user says). The sides are not
// kept ordered: width and height are absolute differences.
class myrect {
 public:
  constexpr myrect() noexcept = default;
  constexpr myrect(std::int32_t left_, std::int32_t top_, std::int32_t right_, std::int32_t bottom_) noexcept
      : left(left_), top(top_), right(right_), bottom(bottom_) {}

  constexpr void set(std::int32_t left_, std::int32_t top_, std::int32_t right_, std::int32_t bottom_) noexcept {
    left = left_;
    top = top_;
    right = right_;
    bottom = bottom_;
  }
  constexpr void assign(const myrect& other) noexcept { *this = other; }

  constexpr std::int32_t width() const noexcept { return distance(left, right); }
  constexpr std::int32_t height() const noexcept { return distance(top, bottom); }

  constexpr void offset(std::int32_t dx, std::int32_t dy) noexcept {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }

  constexpr bool equals(const myrect& other) const noexcept {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
  friend constexpr bool operator==(const myrect& a, const myrect& b) noexcept { return a.equals(b); }

  // Edges included.
  constexpr bool contains_xy(std::int32_t x, std::int32_t y) const noexcept {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
  constexpr bool contains(const mypoint& point) const noexcept { return contains_xy(point.x, point.y); }

  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

 private:
  // Taken in 64 bits: the difference of two extreme sides does not fit in 32.
  static constexpr std::int32_t distance(std::int32_t a, std::int32_t b) noexcept {
    const std::int64_t d = static_cast<std::int64_t>(b) - a;
    return static_cast<std::int32_t>(d < 0 ? -d : d);
  }
};

// The smallest rectangle holding both, their sides taken as ordered (left <= right, top <= bottom).
constexpr myrect united(const myrect& a, const myrect& b) noexcept {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
