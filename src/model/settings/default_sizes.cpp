#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"

namespace {

// Percentages are of the Full size (entry 0).
constexpr std::array<cunit, ceqn_table::size_count> sizes = {{
    {cunit::pt, 12.0f},       // Full
    {cunit::percent, 50.0f},  // Subscript
    {cunit::percent, 35.0f},  // Sub-subscript
    {cunit::percent, 145.0f}, // Symbol
    {cunit::percent, 70.0f},  // Sub-symbol
    {cunit::percent, 125.0f}, // User 1
    {cunit::percent, 75.0f},  // User 2
    {cunit::percent, 50.0f},  // User 3
    {cunit::percent, 160.0f}, // Integral Symbol
    {cunit::percent, 80.0f},  // Integral Sub-Symbol
    {cunit::percent, 25.0f},  // Subsub-Subscript
}};

}  // namespace

const cunit& ceqn_table::size(std::int32_t i) {
  if (i < 0 || i >= size_count) {
    return sizes[0];
  }
  return sizes[static_cast<std::size_t>(i)];
}
