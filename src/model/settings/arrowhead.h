#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <span>
#include <vector>

#include "core/mypoint.h"

struct arrowhead_point {
  std::int32_t x;
  std::int32_t y;
  friend constexpr bool operator==(const arrowhead_point&, const arrowhead_point&) = default;
};

// A five-point arrowhead outline with its three shape values: the scale that the arrow layouts
// read (arrowhead units per point at the Full size), the width and the height.
struct arrowhead_shape {
  static constexpr std::int32_t point_count = 5;

  std::int32_t value;
  std::int32_t width;
  std::int32_t height;
  std::array<arrowhead_point, point_count> points;

  friend constexpr bool operator==(const arrowhead_shape&, const arrowhead_shape&) = default;
};

// A head pointing left, from its height, width, notch x, shaft thickness and scale value.
// Halves are integer divisions toward zero.
constexpr arrowhead_shape make_left_arrowhead(std::int32_t height, std::int32_t width,
                                              std::int32_t notch, std::int32_t thickness,
                                              std::int32_t value) {
  return {value, width, height,
          {{{notch, (height + thickness) / 2},
            {width, height},
            {0, height / 2},
            {width, 0},
            {notch, (height - thickness) / 2}}}};
}

// The mirror of make_left_arrowhead: a head pointing right.
constexpr arrowhead_shape make_right_arrowhead(std::int32_t height, std::int32_t width,
                                               std::int32_t notch, std::int32_t thickness,
                                               std::int32_t value) {
  const std::int32_t right = std::max(width, notch);
  const std::int32_t tail = notch < width ? width - notch : 0;
  return {value, width, height,
          {{{tail, (height - thickness) / 2},
            {right - width, 0},
            {right, height / 2},
            {right - width, height},
            {tail, (height + thickness) / 2}}}};
}

// The heads that the shape page offers, left and right of each preset row.
struct arrowhead_preset {
  arrowhead_shape left;
  arrowhead_shape right;
};

std::span<const arrowhead_preset> arrowhead_presets();

// An equation's arrowhead: three shape values and an owned outline of any length (a settings
// block may give any number of points). Copies are deep.
class ceqn_glyph {
 public:
  ceqn_glyph() = default;
  explicit ceqn_glyph(const arrowhead_shape& shape);
  ceqn_glyph(std::int32_t value, std::int32_t width, std::int32_t height,
             std::vector<mypoint> outline);

  void copy_from(const ceqn_glyph& other) { *this = other; }
  void make_left_arrowhead(std::int32_t height, std::int32_t width, std::int32_t notch,
                           std::int32_t thickness, std::int32_t value);
  void make_right_arrowhead(std::int32_t height, std::int32_t width, std::int32_t notch,
                            std::int32_t thickness, std::int32_t value);

  std::int32_t count() const { return static_cast<std::int32_t>(outline_.size()); }
  std::int32_t value() const { return value_; }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::span<const mypoint> points() const { return outline_; }
  // Outline point i; the origin for an index outside the outline.
  mypoint point(std::size_t i) const { return i < outline_.size() ? outline_[i] : mypoint{}; }

  friend bool operator==(const ceqn_glyph&, const ceqn_glyph&) = default;

 private:
  std::int32_t value_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<mypoint> outline_;
};
