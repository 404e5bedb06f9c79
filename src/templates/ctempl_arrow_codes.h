#pragma once

#include <cstdint>

class cvariable_arrow;

// The way an arrow points: where its head is.
enum class arrow_direction : std::uint8_t { left, right, both, none };

// One stretchy arrow or harpoon code as the arrow templates know it: its class, the templates
// whose factories make it and the templates whose layouts size it, as masks of
// arrow_template_mask.
struct arrow_code_row {
  std::int32_t code;
  const cvariable_arrow* arrow;
  std::uint8_t made_by;
  std::uint8_t sized_by;
  arrow_direction direction;
};

// The template's bit in the masks of arrow_code_row; 0 for an id that is no arrow template.
std::uint8_t arrow_template_mask(std::uint32_t id);
// The row of the code; null for a code that no arrow template knows.
const arrow_code_row* find_arrow_code(std::int64_t code);
