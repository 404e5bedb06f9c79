#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/tree/template_ids.h"

class ceq;
class ceqn_editor;

// The template families the Format commands look for, by template id.
inline constexpr std::array<std::uint32_t, 4> family_fences = {
    template_left_right, template_left, template_right, template_mid};
inline constexpr std::array<std::uint32_t, 3> family_fence_types = {template_left_right, template_left, template_right};
inline constexpr std::array<std::uint32_t, 4> family_horizontal_fences = {
    template_under, template_over, template_upper_horizontal, template_lower_horizontal};
inline constexpr std::array<std::uint32_t, 6> family_scripts = {
    template_subscript_superscript, template_subscript, template_superscript, template_lsubscript_lsuperscript,
    template_lsubscript, template_lsuperscript};
inline constexpr std::array<std::uint32_t, 21> family_aligned = {
    template_vertical_fraction, template_script_vertical_fraction, template_diagonal_fraction,
    template_script_diagonal_fraction, template_slash_fraction, template_sqrt, template_root_of, template_division,
    template_division_quotient, template_under, template_over, template_underarrow, template_overarrow,
    template_rdivision, template_rdivision_quotient, template_angle_division, template_upper_horizontal,
    template_lower_horizontal, template_box, template_rsqrt, template_rroot_of};
inline constexpr std::array<std::uint32_t, 10> family_large_operators = {
    template_int_box, template_int_sub_box, template_int_sub_super_box, template_int_under_box,
    template_int_under_over_box, template_op_box, template_op_sub_box, template_op_sub_super_box, template_op_under_box,
    template_op_under_over_box};
inline constexpr std::array<std::uint32_t, 5> family_integrals = {
    template_int_box, template_int_sub_box, template_int_sub_super_box, template_int_under_box,
    template_int_under_over_box};
inline constexpr std::array<std::uint32_t, 14> family_limits = {
    template_int_sub_box, template_int_sub_super_box, template_int_under_box, template_int_under_over_box,
    template_op_sub_box, template_op_sub_super_box, template_op_under_box, template_op_under_over_box, template_op_sub,
    template_op_super, template_op_sub_super, template_op_under, template_op_over, template_op_under_over};
inline constexpr std::array<std::uint32_t, 1> family_matrix = {template_matrix};

// The template a command acts on: from the caret element (else the caret box) upward, the first
// template of the family; null when there is none.
ceq* target_template(const ceqn_editor& editor, std::span<const std::uint32_t> family);

// The first, second and third values of a template's alignment record (0 without one).
std::int32_t template_align_value(const ceq* tmpl, int which);
