#include <array>

#include "model/celem_kinds.h"
#include "model/celem_lookup.h"

namespace {

// Rows in stretchy code order, named by the cvariable_ class each code stands for; 60 and 61
// draw as 25.
constexpr std::array<const ceqn_element*, stretchy_code_count> variables = {
    &inherited_behaviour,  // 0 cvariable_sqrt
    &inherited_behaviour,  // 1 cvariable_integral
    &inherited_behaviour,  // 2 cvariable_ointegral
    &inherited_behaviour,  // 3 cvariable_lparen
    &inherited_behaviour,  // 4 cvariable_rparen
    &inherited_behaviour,  // 5 cvariable_lbracket
    &inherited_behaviour,  // 6 cvariable_rbracket
    &inherited_behaviour,  // 7 cvariable_lbrace
    &inherited_behaviour,  // 8 cvariable_rbrace
    &inherited_behaviour,  // 9 cvariable_langle
    &inherited_behaviour,  // 10 cvariable_rangle
    &inherited_behaviour,  // 11 cvariable_lfloor
    &inherited_behaviour,  // 12 cvariable_rfloor
    &inherited_behaviour,  // 13 cvariable_lceil
    &inherited_behaviour,  // 14 cvariable_rceil
    &inherited_behaviour,  // 15 cvariable_overbrace
    &inherited_behaviour,  // 16 cvariable_underbrace
    &inherited_behaviour,  // 17 cvariable_overbracket
    &inherited_behaviour,  // 18 cvariable_underbracket
    &inherited_behaviour,  // 19 cvariable_overparen
    &inherited_behaviour,  // 20 cvariable_underparen
    &inherited_behaviour,  // 21 cvariable_slash
    &inherited_behaviour,  // 22 cvariable_vertical_line
    &inherited_behaviour,  // 23 cvariable_horizontal_line
    &inherited_behaviour,  // 24 cvariable_vertical_double_line
    &inherited_behaviour,  // 25 cvariable_horizontal_double_line
    &inherited_behaviour,  // 26 cvariable_uparrow
    &inherited_behaviour,  // 27 cvariable_downarrow
    &inherited_behaviour,  // 28 cvariable_updownarrow
    &inherited_behaviour,  // 29 cvariable_leftarrow
    &inherited_behaviour,  // 30 cvariable_rightarrow
    &inherited_behaviour,  // 31 cvariable_leftrightarrow
    &inherited_behaviour,  // 32 cvariable_division
    &inherited_behaviour,  // 33 cvariable_lbbracket
    &inherited_behaviour,  // 34 cvariable_rbbracket
    &inherited_behaviour,  // 35 cvariable_rdivision
    &inherited_behaviour,  // 36 cvariable_backslash
    &inherited_behaviour,  // 37 cvariable_cross
    &inherited_behaviour,  // 38 cvariable_box
    &inherited_behaviour,  // 39 cvariable_lopenbracket
    &inherited_behaviour,  // 40 cvariable_ropenbracket
    &inherited_behaviour,  // 41 cvariable_overtilde
    &inherited_behaviour,  // 42 cvariable_overhat
    &inherited_behaviour,  // 43 cvariable_oint_arrow_r
    &inherited_behaviour,  // 44 cvariable_oint_arrow_l
    &inherited_behaviour,  // 45 cvariable_sright_lleft_arrows
    &inherited_behaviour,  // 46 cvariable_lright_sleft_arrows
    &inherited_behaviour,  // 47 cvariable_lright_lleft_arrows
    &inherited_behaviour,  // 48 cvariable_sright_lleft_harpoons
    &inherited_behaviour,  // 49 cvariable_lright_sleft_harpoons
    &inherited_behaviour,  // 50 cvariable_lright_lleft_harpoons
    &inherited_behaviour,  // 51 cvariable_left_harpoon_up
    &inherited_behaviour,  // 52 cvariable_left_harpoon_down
    &inherited_behaviour,  // 53 cvariable_right_harpoon_up
    &inherited_behaviour,  // 54 cvariable_right_harpoon_down
    &inherited_behaviour,  // 55 cvariable_angle_division
    &inherited_behaviour,  // 56 cvariable_angle_division_variable
    &inherited_behaviour,  // 57 cvariable_vertical_triple_line
    &inherited_behaviour,  // 58 cvariable_horizontal_triple_line
    &inherited_behaviour,  // 59 cvariable_horizontal_transparent_line
    &inherited_behaviour,  // 60 cvariable_horizontal_double_line
    &inherited_behaviour,  // 61 cvariable_horizontal_double_line
    &inherited_behaviour,  // 62 cvariable_rsqrt
    &inherited_behaviour,  // 63 cvariable_ulcorner
    &inherited_behaviour,  // 64 cvariable_urcorner
    &inherited_behaviour,  // 65 cvariable_llcorner
    &inherited_behaviour,  // 66 cvariable_lrcorner
    &inherited_behaviour,  // 67 cvariable_ullcorner
    &inherited_behaviour,  // 68 cvariable_ulrcorner
};

}  // namespace

const ceqn_element* variable_behaviour(std::uint32_t code) {
  return code < variables.size() ? variables[code] : nullptr;
}
