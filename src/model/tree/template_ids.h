/*
 * Numbers the template kinds 0 to 63 and gives a range test over those numbers. The values double
 * as row positions in the shape table of template_shapes.cpp, so inserting or renumbering an id
 * means moving the matching row there too.
 */
#pragma once

#include <cstdint>

// Template ids (ceq::subtype of a template node), in id order, named by the class each id stands
// for.
enum template_id : std::uint32_t {
  template_left_right = 0,
  template_left = 1,
  template_right = 2,
  template_upper_horizontal = 3,
  template_lower_horizontal = 4,
  template_mid = 5,
  template_vertical_fraction = 6,
  template_script_vertical_fraction = 7,
  template_diagonal_fraction = 8,
  template_script_diagonal_fraction = 9,
  template_slash_fraction = 10,
  template_sqrt = 11,
  template_root_of = 12,
  template_division = 13,
  template_division_quotient = 14,
  template_subscript_superscript = 15,
  template_subscript = 16,
  template_superscript = 17,
  template_lsubscript_lsuperscript = 18,
  template_lsubscript = 19,
  template_lsuperscript = 20,
  template_under_over_script = 21,
  template_under_script = 22,
  template_over_script = 23,
  template_op_sub_super = 24,
  template_op_sub = 25,
  template_op_super = 26,
  template_op_under_over = 27,
  template_op_under = 28,
  template_op_over = 29,
  template_int_box = 30,
  template_int_sub_box = 31,
  template_int_sub_super_box = 32,
  template_int_under_box = 33,
  template_int_under_over_box = 34,
  template_op_box = 35,
  template_op_sub_box = 36,
  template_op_sub_super_box = 37,
  template_op_under_box = 38,
  template_op_under_over_box = 39,
  template_arrow_under_over_box = 40,
  template_arrow_under_box = 41,
  template_arrow_over_box = 42,
  template_underarrow = 43,
  template_overarrow = 44,
  template_under = 45,
  template_over = 46,
  template_matrix = 47,
  template_left_accent = 48,
  template_upper_accent = 49,
  template_right_accent = 50,
  template_equation = 51,
  template_buildrel = 52,
  template_wide = 53,
  template_rdivision = 54,
  template_rdivision_quotient = 55,
  template_negate = 56,
  template_box = 57,
  template_slot_full = 58,
  template_slot_symbol = 59,
  template_angle_division = 60,
  template_rsqrt = 61,
  template_rroot_of = 62,
  template_centerarrow = 63,
};

// One past the last id, 63. It also sizes the shape table, where a row left out would compile and
// read as {0, 0}, so raise it together with adding the row.
inline constexpr std::uint32_t template_id_count = 64;

// Whether an id, signed or not, lies in the run of ids from first to last: the table keeps each
// family's ids together.
constexpr bool template_id_in(std::int64_t id, template_id first, template_id last) {
  // Both ends count: with first 6 and last 10, id 10 passes and 11 fails. Taking the id in 64 bits
  // keeps a signed -1 below any first and an unsigned 0xFFFFFFFF above any last.
  return id >= first && id <= last;
}
