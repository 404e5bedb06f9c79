#include "model/tree/template_shapes.h"

#include <array>
#include <cstddef>

#include "model/tree/template_ids.h"

namespace {

// Rows in template id order: slots, symbols.
constexpr std::array<template_shape, template_id_count> shapes = {{
    {1, 2},  // template_left_right: the content, both delimiters
    {1, 1},  // template_left
    {1, 1},  // template_right
    {2, 1},  // template_upper_horizontal: the content, the label, the brace
    {2, 1},  // template_lower_horizontal
    {2, 1},  // template_mid: both sides, the bar
    {2, 1},  // template_vertical_fraction: both parts, the rule
    {2, 1},  // template_script_vertical_fraction
    {2, 1},  // template_diagonal_fraction
    {2, 1},  // template_script_diagonal_fraction
    {2, 1},  // template_slash_fraction
    {1, 1},  // template_sqrt: the radicand, the sign
    {2, 1},  // template_root_of: the radicand, the index, the sign
    {1, 1},  // template_division
    {2, 1},  // template_division_quotient
    {2, 0},  // template_subscript_superscript
    {1, 0},  // template_subscript
    {1, 0},  // template_superscript
    {2, 0},  // template_lsubscript_lsuperscript
    {1, 0},  // template_lsubscript
    {1, 0},  // template_lsuperscript
    {3, 0},  // template_under_over_script: the base and both limits
    {2, 0},  // template_under_script
    {2, 0},  // template_over_script
    {3, 0},  // template_op_sub_super: the operator slot and its limits
    {2, 0},  // template_op_sub
    {2, 0},  // template_op_super
    {3, 0},  // template_op_under_over
    {2, 0},  // template_op_under
    {2, 0},  // template_op_over
    {1, 1},  // template_int_box: the body, its limits, the sign
    {2, 1},  // template_int_sub_box
    {3, 1},  // template_int_sub_super_box
    {2, 1},  // template_int_under_box
    {3, 1},  // template_int_under_over_box
    {1, 1},  // template_op_box: the body, its limits, the operator
    {2, 1},  // template_op_sub_box
    {3, 1},  // template_op_sub_super_box
    {2, 1},  // template_op_under_box
    {3, 1},  // template_op_under_over_box
    {2, 1},  // template_arrow_under_over_box: the labels, the arrow
    {1, 1},  // template_arrow_under_box
    {1, 1},  // template_arrow_over_box
    {1, 1},  // template_underarrow
    {1, 1},  // template_overarrow
    {1, 1},  // template_under
    {1, 1},  // template_over
    {0, 0},  // template_matrix: columns, checked on their own
    {1, 1},  // template_left_accent: the content, the accent
    {1, 1},  // template_upper_accent
    {1, 1},  // template_right_accent
    {1, 0},  // template_equation
    {2, 0},  // template_buildrel
    {1, 1},  // template_wide: the content, the wide symbol
    {1, 1},  // template_rdivision
    {2, 1},  // template_rdivision_quotient
    {1, 1},  // template_negate: the content, the stroke
    {1, 1},  // template_box: the content, the frame
    {1, 0},  // template_slot_full
    {1, 0},  // template_slot_symbol
    {1, 1},  // template_angle_division
    {1, 1},  // template_rsqrt
    {2, 1},  // template_rroot_of
    {1, 1},  // template_centerarrow
}};

}  // namespace

template_shape template_shape_of(std::uint32_t id) {
  return id < shapes.size() ? shapes[static_cast<std::size_t>(id)] : template_shape{0, 0};
}
