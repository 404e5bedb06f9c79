/*
 * Builds the two command tables, one for templates and one for symbols, with one ceqn_do for each
 * group. Two compile-time arrays map a group index to the items of that group, and make_table
 * turns either array into a vector for a given editor. The order is kept all the way, so the group
 * enumerators index the finished vector too.
 */
#include <array>
#include <span>
#include <vector>

#include "editing/cdo_tables.h"
#include "editing/ceqn_do.h"
#include "editing/insert_groups.h"

namespace {

using group_row = const std::span<const cdo_item>*;

// The template table: each group's items at the group's index.
constexpr std::array<group_row, insert_group_count> template_groups = [] {
  // Rows start null and make_table dereferences each one without a check, so a new group needs its
  // enumerator, a higher insert_group_count and an assignment here. Rows are placed by enumerator,
  // so the order of these lines does not matter.
  std::array<group_row, insert_group_count> rows{};
  rows[template_group_fence] = &cdo_fence_items;
  rows[template_group_fraction] = &cdo_fraction_items;
  rows[template_group_sbspscript] = &cdo_sbspscript_items;
  rows[template_group_accent] = &cdo_accent_items;
  rows[template_group_negate] = &cdo_negate_items;
  rows[template_group_root] = &cdo_root_items;
  rows[template_group_integral] = &cdo_integral_items;
  rows[template_group_sum] = &cdo_sum_items;
  rows[template_group_largeop] = &cdo_largeop_items;
  rows[template_group_limit] = &cdo_limit_items;
  rows[template_group_overbar] = &cdo_overbar_items;
  rows[template_group_overarrow] = &cdo_overarrow_items;
  rows[template_group_longarrow] = &cdo_longarrow_items;
  rows[template_group_matrix] = &cdo_matrix_items;
  rows[template_group_box] = &cdo_box_items;
  rows[template_group_space] = &cdo_space_items;
  rows[template_group_phantom] = &cdo_phantom_items;
  rows[template_group_align] = &cdo_align_items;
  return rows;
}();

// The symbol table: each group's items at the group's index.
constexpr std::array<group_row, insert_group_count> symbol_groups = [] {
  // The indices overlap with those of the template table: 5 is template_group_root there and
  // symbol_group_leq here, so an index means nothing without its table.
  std::array<group_row, insert_group_count> rows{};
  rows[symbol_group_ugreek] = &cdo_ugreek_items;
  rows[symbol_group_lgreek] = &cdo_lgreek_items;
  rows[symbol_group_arrow] = &cdo_arrow_items;
  rows[symbol_group_cup] = &cdo_cup_items;
  rows[symbol_group_ncup] = &cdo_ncup_items;
  rows[symbol_group_leq] = &cdo_leq_items;
  rows[symbol_group_nleq] = &cdo_nleq_items;
  rows[symbol_group_triangle] = &cdo_triangle_items;
  rows[symbol_group_dddot] = &cdo_dddot_items;
  rows[symbol_group_doteqdot] = &cdo_doteqdot_items;
  rows[symbol_group_pm] = &cdo_pm_items;
  rows[symbol_group_oplus] = &cdo_oplus_items;
  rows[symbol_group_therefore] = &cdo_therefore_items;
  rows[symbol_group_etc] = &cdo_etc_items;
  rows[symbol_group_shap] = &cdo_shap_items;
  rows[symbol_group_mathbb] = &cdo_mathbb_items;
  rows[symbol_group_mathcal] = &cdo_mathcal_items;
  rows[symbol_group_mathfrak] = &cdo_mathfrak_items;
  return rows;
}();

std::vector<ceqn_do> make_table(ceqn_editor& editor, const std::array<group_row, insert_group_count>& rows) {
  std::vector<ceqn_do> table;
  table.reserve(rows.size());
  // Appending in array order puts group g at table[g]; each ceqn_do is built from the editor's
  // address and its group's span.
  for (const group_row items : rows) table.emplace_back(&editor, *items);
  return table;
}

}  // namespace

std::vector<ceqn_do> make_template_table(ceqn_editor& editor) { return make_table(editor, template_groups); }

std::vector<ceqn_do> make_symbol_table(ceqn_editor& editor) { return make_table(editor, symbol_groups); }
