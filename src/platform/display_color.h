#pragma once

#include <cstdint>

namespace platform {

// A screen colour as 0x00BBGGRR: red in the low byte.
using colorref = std::uint32_t;

constexpr colorref make_colorref(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<colorref>(red) | static_cast<colorref>(green) << 8 | static_cast<colorref>(blue) << 16;
}

// The grey of equal lightness: g = trunc(0.30 R + 0.59 G + 0.11 B), as RGB(g, g, g).
colorref to_grey(colorref color);

// The colour every drawer uses: its grey while the "SColorInGray" setting of the installed
// services is on, else the colour itself.
colorref to_display_color(colorref color);

}  // namespace platform
