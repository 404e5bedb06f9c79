/*
 * Ties each template id to the one behaviour object that serves it, the array position being the
 * id. Since write_template puts a node's subtype into the text as a number, moving a row would
 * change what written equations mean; new templates belong at the end. The accent objects also
 * carry their id in their constructors, 48 to 50, which has to agree with their rows here. The
 * array length is fixed by template_id_count: a row too many does not compile, but a row too few
 * leaves a null pointer at the end.
 */
#include <array>

#include "model/elements/celem_kinds.h"
#include "model/elements/celem_lookup.h"
#include "templates/ctempl_kinds.h"
#include "templates/engine_tables.h"

namespace {

// Rows in template id order, named by the class each id stands for.
constexpr std::array<const ceqn_element*, template_id_count> templates = {
    &ctempl_left_right_behaviour,  // 0
    &ctempl_left_behaviour,  // 1
    &ctempl_right_behaviour,  // 2
    &ctempl_upper_horizontal_behaviour,  // 3
    &ctempl_lower_horizontal_behaviour,  // 4
    &ctempl_mid_behaviour,  // 5
    &ctempl_vertical_fraction_behaviour,  // 6
    &ctempl_script_vertical_fraction_behaviour,  // 7
    &ctempl_diagonal_fraction_behaviour,  // 8
    &ctempl_script_diagonal_fraction_behaviour,  // 9
    &ctempl_slash_fraction_behaviour,  // 10
    &ctempl_sqrt_behaviour,  // 11
    &ctempl_root_of_behaviour,  // 12
    &ctempl_division_behaviour,  // 13
    &ctempl_division_quotient_behaviour,  // 14
    &ctempl_subscript_superscript_behaviour,  // 15
    &ctempl_subscript_behaviour,  // 16
    &ctempl_superscript_behaviour,  // 17
    &ctempl_lsubscript_lsuperscript_behaviour,  // 18
    &ctempl_lsubscript_behaviour,  // 19
    &ctempl_lsuperscript_behaviour,  // 20
    &ctempl_under_over_script_behaviour,  // 21
    &ctempl_under_script_behaviour,  // 22
    &ctempl_over_script_behaviour,  // 23
    &ctempl_op_sub_super_behaviour,  // 24
    &ctempl_op_sub_behaviour,  // 25
    &ctempl_op_super_behaviour,  // 26
    &ctempl_op_under_over_behaviour,  // 27
    &ctempl_op_under_behaviour,  // 28
    &ctempl_op_over_behaviour,  // 29
    &ctempl_int_box_behaviour,  // 30
    &ctempl_int_sub_box_behaviour,  // 31
    &ctempl_int_sub_super_box_behaviour,  // 32
    &ctempl_int_under_box_behaviour,  // 33
    &ctempl_int_under_over_box_behaviour,  // 34
    &ctempl_op_box_behaviour,  // 35
    &ctempl_op_sub_box_behaviour,  // 36
    &ctempl_op_sub_super_box_behaviour,  // 37
    &ctempl_op_under_box_behaviour,  // 38
    &ctempl_op_under_over_box_behaviour,  // 39
    &ctempl_arrow_under_over_box_behaviour,  // 40
    &ctempl_arrow_under_box_behaviour,  // 41
    &ctempl_arrow_over_box_behaviour,  // 42
    &ctempl_underarrow_behaviour,  // 43
    &ctempl_overarrow_behaviour,  // 44
    &ctempl_under_behaviour,  // 45
    &ctempl_over_behaviour,  // 46
    &ctempl_matrix_behaviour,  // 47
    &ctempl_left_accent_behaviour,  // 48
    &ctempl_upper_accent_behaviour,  // 49
    &ctempl_right_accent_behaviour,  // 50
    &ctempl_equation_behaviour,  // 51
    &ctempl_buildrel_behaviour,  // 52
    &ctempl_wide_behaviour,  // 53
    &ctempl_rdivision_behaviour,  // 54
    &ctempl_rdivision_quotient_behaviour,  // 55
    &ctempl_negate_behaviour,  // 56
    &ctempl_box_behaviour,  // 57
    &ctempl_slot_full_behaviour,  // 58
    &ctempl_slot_symbol_behaviour,  // 59
    &ctempl_angle_division_behaviour,  // 60
    &ctempl_rsqrt_behaviour,  // 61
    &ctempl_rroot_of_behaviour,  // 62
    &ctempl_centerarrow_behaviour,  // 63
};

}  // namespace

// The array is local to this file, so this call is the one way its rows get out, and nothing here
// makes it by itself: a caller has to, before templates can be looked up through it. The table has
// static lifetime, so the receiver may keep pointing at it.
void register_template_table() { register_template_behaviours(templates); }
