#pragma once

#include <array>
#include <cstdint>

// One accent type: the symbol it draws (0 for the drawn bars).
struct accent_type_row {
  std::int32_t type;
  std::uint16_t symbol;
};

inline constexpr std::int32_t accent_type_count = 30;

extern const std::array<accent_type_row, accent_type_count> accent_types;
