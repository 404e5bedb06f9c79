/*
 * Builds matrix nodes, empty or from the dialog's settings, and inserts them at the caret. Each
 * child of the node is one column, a row box holding that column's cells from top to bottom, while
 * counts, alignments and rule lines sit in the node's cinfo_matrix. Both insert methods build a
 * detached tree first and pass it to insert_matrix, which formats columns and cells and hands the
 * tree over. A null tree, from a bad count or an unmade rule, ends the insertion there.
 */
#include "templates/ctempl_matrix.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/cinfo.h"
#include "model/settings/matrix_settings.h"
#include "stretchy/cvariable.h"
#include "stretchy/cvariable_bar.h"
#include "stretchy/cvariable_rule.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"

const ctempl_matrix ctempl_matrix_behaviour{8, 8};

namespace {

// The rule lines of one of the dialog's tables of choices: the runs of rule i of the matrix from
// choice i, each cut to the `count` columns or rows and left out when it starts beyond them. False
// when a line cannot be made.
bool make_rules(ceq* matrix, const std::array<matrix_rule, matrix_settings::max_lines>& choices, std::int32_t count,
                const cvariable& line_class, bool horizontal) {
  auto& info = *ceq_info_as<cinfo_matrix>(matrix);
  for (std::int32_t i = 0; i < matrix_settings::max_lines; ++i) {
    const matrix_rule& choice = choices[static_cast<std::size_t>(i)];
    if (!choice.on) continue;
    std::vector<matrix_run> runs{{choice.first, choice.last}};
    runs.insert(runs.end(), choice.more.begin(), choice.more.end());
    for (const matrix_run& run : runs) {
      // The ends may come in either order, so they are sorted before the range test: with a count
      // of 3, a run from 5 to 1 is kept as 1 to 2, while one from 3 to 5 is dropped.
      const auto [low, high] = std::minmax(run.first, run.last);
      if (low < 0 || low >= count) continue;
      ceq_ptr line = line_class.create();
      if (line == nullptr) return false;
      // The line hangs in the record, not in the child list, so its parent is set by hand.
      line->parent = matrix;
      info.add_run(horizontal, i, low, std::min(high, count - 1), std::move(line));
    }
    (horizontal ? info.hlines : info.vlines)[static_cast<std::size_t>(i)].style = choice.style;
  }
  return true;
}

bool insert_matrix(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node) {
  if (node == nullptr) return false;
  // Stamping comes before the hand-over, since node no longer owns the tree after the move.
  const std::uint32_t level = insert_format_level(editor);
  for (ceq* column = node->child; column != nullptr; column = column->next) {
    stamp_insert_format(editor, column, level);
    for (ceq* cell = column->child; cell != nullptr; cell = cell->next) stamp_insert_format(editor, cell, level);
  }
  return insert_template_at_caret(editor, info, std::move(node));
}

}  // namespace

ceq_ptr ctempl_matrix::create(std::int32_t columns, std::int32_t rows, std::int32_t column_align,
                              std::int32_t row_align) {
  if (!valid_count(columns) || !valid_count(rows)) return nullptr;
  ceq_ptr node(ceq::create(kind_template, template_matrix, 0));
  auto info = std::make_unique<cinfo_matrix>();
  info->rows = rows;
  info->columns = columns;
  info->row_align = row_align;
  info->column_align = column_align;
  node->set_info(std::move(info));
  for (std::int32_t c = 0; c < columns; ++c) {
    // Columns form the outer level: 3 columns by 2 rows give three row boxes of two cells each,
    // the shape collect_grid checks before a layout.
    ceq* const column = ceq_append_child(node.get(), celem_rowbox::create(column_align, row_align));
    for (std::int32_t r = 0; r < rows; ++r) ceq_append_child(column, celem_box::create(0, 0));
  }
  return node;
}

ceq_ptr ctempl_matrix::create_from_settings(const matrix_settings& settings) {
  ceq_ptr node(create(settings.columns, settings.rows, settings.column_alignment, settings.row_alignment));
  if (node == nullptr) return nullptr;
  auto* const info = ceq_info_as<cinfo_matrix>(node.get());
  info->same_width = settings.same_width ? 1 : 0;
  info->second_flag = settings.second_flag ? 1 : 0;
  // A rule under a row runs across the columns, so row rules are cut to the column count and
  // column rules to the row count.
  const bool made =
      make_rules(node.get(), settings.row_rules, settings.columns, cvariable_horizontal_line_behaviour, true) &&
      make_rules(node.get(), settings.column_rules, settings.rows, cvariable_vertical_line_behaviour, false);
  if (!made) return nullptr;
  return node;
}

ceq* ctempl_matrix::first_cell(ceq* node) {
  // A column without cells also gives null, through its own child pointer.
  if (node == nullptr || node->child == nullptr) return nullptr;
  return node->child->child;
}

ceq* ctempl_matrix::main_child(ceq* node) const { return first_cell(node); }

// Walks the child lists only, so the rule lines, which hang in the record, are not reached.
void ctempl_matrix::set_size_level(ceq* node, std::uint32_t level) const {
  if (node == nullptr) return;
  for (ceq* column = node->child; column != nullptr; column = column->next) {
    column->reset_format(level);
    for (ceq* cell = column->child; cell != nullptr; cell = cell->next) set_slot_size_level(cell, level);
  }
}

bool ctempl_matrix::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t columns, std::int32_t rows,
                                    std::int32_t column_align, std::int32_t row_align) const {
  return insert_matrix(editor, info, create(columns, rows, column_align, row_align));
}

bool ctempl_matrix::insert_from_dialog(ceqn_edit_state& editor, ceqn_do_info& info,
                                       const matrix_settings& settings) const {
  return insert_matrix(editor, info, create_from_settings(settings));
}
