#pragma once

#include <array>
#include <cstdint>

// One accent type: the symbol it draws (0 for the drawn bars), and whether that glyph is an arrow
// whose shaft, a thin horizontal stroke across its ink, must show on a raster.
struct accent_type_row {
  std::int32_t type;
  std::uint16_t symbol;
  bool shaft = false;
};

inline constexpr std::int32_t accent_type_count = 30;

extern const std::array<accent_type_row, accent_type_count> accent_types;
