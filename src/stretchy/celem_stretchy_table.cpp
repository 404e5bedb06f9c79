/*
 * Maps each stretchy code to the behaviour object that serves it. A row's position is its code, so
 * the trailing numbers are only a reading aid that the compiler doesn't check: a row inserted or
 * removed in the middle shifts the code of every row after it. The array's size is fixed by
 * stretchy_code_count. Too many rows fail to compile, while too few leave null pointers at the
 * end. Rows hold addresses only, so the table is a compile-time constant and doesn't depend on the
 * order in which the behaviour objects in other source files are constructed.
 */
#include <array>

#include "model/elements/celem_kinds.h"
#include "model/elements/celem_lookup.h"
#include "stretchy/celem_stretchy_table.h"
#include "stretchy/cvariable_families.h"

namespace {

// Rows in stretchy code order, named by the cvariable_ class each code stands for; 60 and 61
// draw as 25.
constexpr std::array<const ceqn_element*, stretchy_code_count> variables = {
    &cvariable_sqrt_behaviour,  // 0
    &cvariable_integral_behaviour,  // 1
    &cvariable_ointegral_behaviour,  // 2
    &cvariable_lparen_behaviour,  // 3
    &cvariable_rparen_behaviour,  // 4
    &cvariable_lbracket_behaviour,  // 5
    &cvariable_rbracket_behaviour,  // 6
    &cvariable_lbrace_behaviour,  // 7
    &cvariable_rbrace_behaviour,  // 8
    &cvariable_langle_behaviour,  // 9
    &cvariable_rangle_behaviour,  // 10
    &cvariable_lfloor_behaviour,  // 11
    &cvariable_rfloor_behaviour,  // 12
    &cvariable_lceil_behaviour,  // 13
    &cvariable_rceil_behaviour,  // 14
    &cvariable_overbrace_behaviour,  // 15
    &cvariable_underbrace_behaviour,  // 16
    &cvariable_overbracket_behaviour,  // 17
    &cvariable_underbracket_behaviour,  // 18
    &cvariable_overparen_behaviour,  // 19
    &cvariable_underparen_behaviour,  // 20
    &cvariable_slash_behaviour,  // 21
    &cvariable_vertical_line_behaviour,  // 22
    &cvariable_horizontal_line_behaviour,  // 23
    &cvariable_vertical_double_line_behaviour,  // 24
    &cvariable_horizontal_double_line_behaviour,  // 25
    &cvariable_uparrow_behaviour,  // 26
    &cvariable_downarrow_behaviour,  // 27
    &cvariable_updownarrow_behaviour,  // 28
    &cvariable_leftarrow_behaviour,  // 29
    &cvariable_rightarrow_behaviour,  // 30
    &cvariable_leftrightarrow_behaviour,  // 31
    &cvariable_division_behaviour,  // 32
    &cvariable_lbbracket_behaviour,  // 33
    &cvariable_rbbracket_behaviour,  // 34
    &cvariable_rdivision_behaviour,  // 35
    &cvariable_backslash_behaviour,  // 36
    &cvariable_cross_behaviour,  // 37
    &cvariable_box_behaviour,  // 38
    &cvariable_lopenbracket_behaviour,  // 39
    &cvariable_ropenbracket_behaviour,  // 40
    &cvariable_overtilde_behaviour,  // 41
    &cvariable_overhat_behaviour,  // 42
    &cvariable_oint_arrow_r_behaviour,  // 43
    &cvariable_oint_arrow_l_behaviour,  // 44
    &cvariable_sright_lleft_arrows_behaviour,  // 45
    &cvariable_lright_sleft_arrows_behaviour,  // 46
    &cvariable_lright_lleft_arrows_behaviour,  // 47
    &cvariable_sright_lleft_harpoons_behaviour,  // 48
    &cvariable_lright_sleft_harpoons_behaviour,  // 49
    &cvariable_lright_lleft_harpoons_behaviour,  // 50
    &cvariable_left_harpoon_up_behaviour,  // 51
    &cvariable_left_harpoon_down_behaviour,  // 52
    &cvariable_right_harpoon_up_behaviour,  // 53
    &cvariable_right_harpoon_down_behaviour,  // 54
    &cvariable_angle_division_behaviour,  // 55
    &cvariable_angle_division_variable_behaviour,  // 56
    &cvariable_vertical_triple_line_behaviour,  // 57
    &cvariable_horizontal_triple_line_behaviour,  // 58
    &cvariable_horizontal_transparent_line_behaviour,  // 59
    &cvariable_horizontal_double_line_behaviour,  // 60
    &cvariable_horizontal_double_line_behaviour,  // 61
    &cvariable_rsqrt_behaviour,  // 62
    &cvariable_ulcorner_behaviour,  // 63
    &cvariable_urcorner_behaviour,  // 64
    &cvariable_llcorner_behaviour,  // 65
    &cvariable_lrcorner_behaviour,  // 66
    &cvariable_ullcorner_behaviour,  // 67
    &cvariable_ulrcorner_behaviour,  // 68
};

}  // namespace

// Passes the rows together with a separate behaviour that has no row of its own. No behaviour is
// called here, only addresses are handed over, and both the array and the objects it points to
// have static storage, so those addresses stay valid until the program ends. Two codes may share
// an object, as 25, 60 and 61 do, so a behaviour's own code() need not equal the row it was found
// under.
void register_stretchy_table() { register_variable_behaviours(variables, &cvariable_unknown_behaviour); }
