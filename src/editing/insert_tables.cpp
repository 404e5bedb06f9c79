#include <array>
#include <span>
#include <vector>

#include "editing/cdo_tables.h"
#include "editing/ceqn_do.h"

namespace {

using group_row = const std::span<const cdo_item>*;

// The template table, in group order.
constexpr std::array<group_row, 18> template_groups = {
    &cdo_fence_items,  // 0
    &cdo_fraction_items,  // 1
    &cdo_sbspscript_items,  // 2
    &cdo_accent_items,  // 3
    &cdo_negate_items,  // 4
    &cdo_root_items,  // 5
    &cdo_integral_items,  // 6
    &cdo_sum_items,  // 7
    &cdo_largeop_items,  // 8
    &cdo_limit_items,  // 9
    &cdo_overbar_items,  // 10
    &cdo_overarrow_items,  // 11
    &cdo_longarrow_items,  // 12
    &cdo_matrix_items,  // 13
    &cdo_box_items,  // 14
    &cdo_space_items,  // 15
    &cdo_phantom_items,  // 16
    &cdo_align_items,  // 17
};

// The symbol table, in group order.
constexpr std::array<group_row, 18> symbol_groups = {
    &cdo_ugreek_items,  // 0
    &cdo_lgreek_items,  // 1
    &cdo_arrow_items,  // 2
    &cdo_cup_items,  // 3
    &cdo_ncup_items,  // 4
    &cdo_leq_items,  // 5
    &cdo_nleq_items,  // 6
    &cdo_triangle_items,  // 7
    &cdo_dddot_items,  // 8
    &cdo_doteqdot_items,  // 9
    &cdo_pm_items,  // 10
    &cdo_oplus_items,  // 11
    &cdo_therefore_items,  // 12
    &cdo_etc_items,  // 13
    &cdo_shap_items,  // 14
    &cdo_mathbb_items,  // 15
    &cdo_mathcal_items,  // 16
    &cdo_mathfrak_items,  // 17
};

std::vector<ceqn_do> make_table(ceqn_editor& editor, const std::array<group_row, 18>& rows) {
  std::vector<ceqn_do> table;
  table.reserve(rows.size());
  for (const group_row items : rows) table.emplace_back(&editor, *items);
  return table;
}

}  // namespace

std::vector<ceqn_do> make_template_table(ceqn_editor& editor) { return make_table(editor, template_groups); }

std::vector<ceqn_do> make_symbol_table(ceqn_editor& editor) { return make_table(editor, symbol_groups); }
