#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const color&, const color&) = default;
};

struct point {
  int x = 0;
  int y = 0;

  friend bool operator==(const point&, const point&) = default;
};

// A device rectangle; fills cover left <= x < right, top <= y < bottom.
struct rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool is_empty() const { return right <= left || bottom <= top; }

  friend bool operator==(const rect&, const rect&) = default;
};

// The smallest rectangle that holds both.
inline rect bounds_of(const rect& a, const rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

enum class pen_style { solid, dotted };

// Width 0 is a hairline: one device pixel whatever the scale.
struct pen {
  pen_style style = pen_style::solid;
  int width = 0;
  color colour;

  friend bool operator==(const pen&, const pen&) = default;
};

// A hollow brush fills nothing.
struct brush {
  bool hollow = true;
  color colour;

  static brush solid(color c) { return {false, c}; }
  static brush none() { return {}; }

  friend bool operator==(const brush&, const brush&) = default;
};

}  // namespace platform
