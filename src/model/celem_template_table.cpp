#include <array>

#include "model/celem_kinds.h"
#include "model/celem_lookup.h"

namespace {

// Rows in template id order, named by the class each id stands for.
constexpr std::array<const ceqn_element*, template_id_count> templates = {
    &inherited_behaviour,  // 0 ctempl_left_right
    &inherited_behaviour,  // 1 ctempl_left
    &inherited_behaviour,  // 2 ctempl_right
    &inherited_behaviour,  // 3 ctempl_upper_horizontal
    &inherited_behaviour,  // 4 ctempl_lower_horizontal
    &inherited_behaviour,  // 5 ctempl_mid
    &inherited_behaviour,  // 6 ctempl_vertical_fraction
    &inherited_behaviour,  // 7 ctempl_script_vertical_fraction
    &inherited_behaviour,  // 8 ctempl_diagonal_fraction
    &inherited_behaviour,  // 9 ctempl_script_diagonal_fraction
    &inherited_behaviour,  // 10 ctempl_slash_fraction
    &inherited_behaviour,  // 11 ctempl_sqrt
    &inherited_behaviour,  // 12 ctempl_root_of
    &inherited_behaviour,  // 13 ctempl_division
    &inherited_behaviour,  // 14 ctempl_division_quotient
    &inherited_behaviour,  // 15 ctempl_subscript_superscript
    &inherited_behaviour,  // 16 ctempl_subscript
    &inherited_behaviour,  // 17 ctempl_superscript
    &inherited_behaviour,  // 18 ctempl_lsubscript_lsuperscript
    &inherited_behaviour,  // 19 ctempl_lsubscript
    &inherited_behaviour,  // 20 ctempl_lsuperscript
    &inherited_behaviour,  // 21 ctempl_under_over_script
    &inherited_behaviour,  // 22 ctempl_under_script
    &inherited_behaviour,  // 23 ctempl_over_script
    &inherited_behaviour,  // 24 ctempl_op_sub_super
    &inherited_behaviour,  // 25 ctempl_op_sub
    &inherited_behaviour,  // 26 ctempl_op_super
    &inherited_behaviour,  // 27 ctempl_op_under_over
    &inherited_behaviour,  // 28 ctempl_op_under
    &inherited_behaviour,  // 29 ctempl_op_over
    &inherited_behaviour,  // 30 ctempl_int_box
    &inherited_behaviour,  // 31 ctempl_int_sub_box
    &inherited_behaviour,  // 32 ctempl_int_sub_super_box
    &inherited_behaviour,  // 33 ctempl_int_under_box
    &inherited_behaviour,  // 34 ctempl_int_under_over_box
    &inherited_behaviour,  // 35 ctempl_op_box
    &inherited_behaviour,  // 36 ctempl_op_sub_box
    &inherited_behaviour,  // 37 ctempl_op_sub_super_box
    &inherited_behaviour,  // 38 ctempl_op_under_box
    &inherited_behaviour,  // 39 ctempl_op_under_over_box
    &inherited_behaviour,  // 40 ctempl_arrow_under_over_box
    &inherited_behaviour,  // 41 ctempl_arrow_under_box
    &inherited_behaviour,  // 42 ctempl_arrow_over_box
    &inherited_behaviour,  // 43 ctempl_underarrow
    &inherited_behaviour,  // 44 ctempl_overarrow
    &inherited_behaviour,  // 45 ctempl_under
    &inherited_behaviour,  // 46 ctempl_over
    &inherited_behaviour,  // 47 ctempl_matrix
    &inherited_behaviour,  // 48 ctempl_left_accent
    &inherited_behaviour,  // 49 ctempl_upper_accent
    &inherited_behaviour,  // 50 ctempl_right_accent
    &inherited_behaviour,  // 51 ctempl_equation
    &inherited_behaviour,  // 52 ctempl_buildrel
    &inherited_behaviour,  // 53 ctempl_wide
    &inherited_behaviour,  // 54 ctempl_rdivision
    &inherited_behaviour,  // 55 ctempl_rdivision_quotient
    &inherited_behaviour,  // 56 ctempl_negate
    &inherited_behaviour,  // 57 ctempl_box
    &inherited_behaviour,  // 58 ctempl_slot_full
    &inherited_behaviour,  // 59 ctempl_slot_symbol
    &inherited_behaviour,  // 60 ctempl_angle_division
    &inherited_behaviour,  // 61 ctempl_rsqrt
    &inherited_behaviour,  // 62 ctempl_rroot_of
    &inherited_behaviour,  // 63 ctempl_centerarrow
};

}  // namespace

const ceqn_element* template_behaviour(std::uint32_t id) {
  return id < templates.size() ? templates[id] : nullptr;
}
