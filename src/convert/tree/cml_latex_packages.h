#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The names of the LaTeX package bits in the order package advice lists them.
struct latex_package_name {
  std::uint32_t bit;
  std::string_view name;
};

extern const std::array<latex_package_name, 11> latex_package_names;
