#pragma once

#include <cstdint>

#include "core/mystring.h"

// A font description: face, style and point size, and the metrics that measuring fills in.
class myfont {
 public:
  static constexpr std::int32_t style_bold = 0x1;
  static constexpr std::int32_t style_italic = 0x2;

  myfont() = default;
  // A size not above 0 leaves the size 0.
  myfont(const mystring& face_name, std::int32_t font_style, float point_size);

  float size() const noexcept { return size_; }
  // The new size is size, or the old size plus size when relative; a result not above 0 keeps
  // the old size.
  void set_size(float size, bool relative = false) noexcept;

  // Fills ascent, descent and leading with the font's metrics on the display at the zoom in
  // percent. False when the font cannot be made: the metrics stay, but never an ascent below 1.
  bool measure(std::int32_t zoom_percent);

  mystring face;
  std::int32_t style = 0;  // style_bold | style_italic
  // Filled by measuring, in pixels at the measuring zoom.
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  float leading = 0.0f;  // external leading

 private:
  float size_ = 0.0f;
};
