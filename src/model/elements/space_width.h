#pragma once

#include <cstdint>

// Glyph measures of the space font ("VEVizev", plain) at a font size in view units, measured at
// 100 percent. The equation answers them from its measured characters.
class space_font_measures {
 public:
  virtual ~space_font_measures() = default;
  virtual int em_width(float size) = 0;  // glyph-box width of "M"
  virtual int space_advance(float size) = 0;  // advance width of " "
  virtual int n_width(float size) = 0;  // glyph-box width of "n"
};

// The width in view units of a space type (0-39) for a font size in view units; unknown types
// are 0 wide, types 30-39 are negative.
float space_width(int type, float size, std::uint32_t view_rate, space_font_measures& measures);
