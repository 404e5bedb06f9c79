#include <array>

#include "app/options/space_combo_codes.h"

namespace {

// The spacing code of each entry of the TeX spacing combo, in list order.
constexpr std::array<int, 29> codes{
    5,   // "Space char of the font"
    25,  // "1/16 Em Space"
    7,   // "1/8 Em Space"
    2,   // "1/6 Em Space"
    8,   // "1/4 Em Space"
    3,   // "1/3 Em Space"
    4,   // "1/2 Em Space"
    6,   // "Full Em Space"
    28,  // "'n' space"
    29,  // "1/2 'n' space"
    26,  // "1/16 Full Size"
    9,   // "1/8 Full Size"
    10,  // "1/6 Full Size"
    11,  // "1/4 Full Size"
    12,  // "1/3 Full Size"
    13,  // "1/2 Full Size"
    14,  // "Full Size"
    0,   // "0 pt"
    23,  // "0.5 pt"
    1,   // "1 pt"
    15,  // "2 pt"
    16,  // "3 pt"
    17,  // "4 pt"
    24,  // "0.5 q"
    18,  // "1 q"
    19,  // "2 q"
    20,  // "3 q"
    21,  // "4 q"
    22,  // "5 q"
};

}  // namespace

std::span<const int> space_combo_codes() { return codes; }
