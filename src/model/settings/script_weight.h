#pragma once

#include <array>

// Horizontal shifts of scripts beside one character code, in points at the Full size.
// Values 0-3 serve scripts on the left of the character, 4-7 scripts on its right, each group in
// the order plain, bold, italic, bold italic (the font style of the character).
struct ceqn_script_weight {
  std::array<float, 8> values;

  // The shift for a side (false left, true right) and the character's bold and italic bits.
  constexpr float value(bool right_side, bool bold, bool italic) const {
    return values[(right_side ? 4 : 0) + (italic ? 2 : 0) + (bold ? 1 : 0)];
  }
};
