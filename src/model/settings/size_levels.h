#pragma once

#include <cstdint>

// Size levels (ceq::level) and the indices of an equation's size table (ceqn::size), in level
// order. Integral signs at the symbol levels read the two integral sizes.
enum size_level : std::uint32_t {
  level_full = 0,
  level_subscript = 1,
  level_sub_subscript = 2,
  level_symbol = 3,
  level_sub_symbol = 4,
  level_user_1 = 5,
  level_user_2 = 6,
  level_user_3 = 7,
  level_integral_symbol = 8,
  level_integral_sub_symbol = 9,
  level_subsub_subscript = 10,
};

// The script sizes (subscript, sub-subscript, subsub-subscript), where rules and strokes thin.
constexpr bool is_script_size_index(std::uint32_t index) {
  return index == level_subscript || index == level_sub_subscript || index == level_subsub_subscript;
}
