/*
 * Adds or removes a row or column of a matrix, or exchanges a whole matrix for another, as
 * undoable steps. For a shape change, begin finds the cell at the caret, checks the limits and
 * works out where the rule lines lie with and without the extra row or column. insert_cells and
 * remove_cells then move cells between the tree and held_ and apply the matching rule layout;
 * undoing an add is a removal and undoing a delete is an insertion, so the two commands share
 * them. A matrix's children are its columns, and a column's children are its cells.
 */
#include "editing/caction_matrix.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "core/invariant.h"
#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/elements/celem_rows.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;
constexpr std::uint32_t mask_layout_pending = flag_new | flag_changed;
constexpr std::int32_t max_lines = cinfo_matrix::rule_count;

matrix_editor_place place_of(const ceqn_editor& e) {
  return {e.sel_anchor_box, e.sel_end_box, e.sel_anchor_node, e.sel_end_node, e.caret_box, e.caret_node,
          e.has_selection};
}

void put_place(ceqn_editor& e, const matrix_editor_place& p) {
  e.sel_anchor_box = p.sel_anchor_box;
  e.sel_end_box = p.sel_end_box;
  e.sel_anchor_node = p.sel_anchor_node;
  e.sel_end_node = p.sel_end_node;
  e.caret_box = p.caret_box;
  e.caret_node = p.caret_node;
  e.has_selection = p.has_selection;
}

void finish_matrix_change(ceqn_editor& editor) {
  // The marks go on the whole tree and not just the matrix, because a matrix that changes size
  // also affects what stands around it.
  ceq_set_subtree_flags(editor.root(), mask_layout_pending, true);
  ceq_set_subtree_flags(editor.root(), mask_laid_out_and_drawn, false);
  editor.update_layout(editor.root());
  editor.update_caret_rects();
  editor.update_caret_goal_x();
  editor.modified = 1;
  editor.container_stale = 1;
}

using rule_table = std::array<matrix_rule_place, cinfo_matrix::rule_count>;

rule_table places_of(const std::array<cinfo_matrix_rule, cinfo_matrix::rule_count>& rules) {
  rule_table places;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    // The places hold plain pointers to the lines, while the record goes on owning them. A layout
    // can thus be shifted and stored without touching the tree.
    places[i] = {rules[i].first, rules[i].last, rules[i].node.get(), {}};
    for (const cinfo_matrix_run& run : rules[i].more) places[i].more.push_back({run.first, run.last, run.node.get()});
  }
  return places;
}

// A row or column inserted at i: the entries of its own direction move up, those of the other
// direction that span it grow.
void shift_for_insert(rule_table& same, rule_table& other, std::int32_t count, std::int32_t i) {
  // Runs from the top down so that no entry is overwritten before it is copied. With 3 rows and i
  // = 1, entry 2 goes to 3 and 1 goes to 2, then entry 1 is cleared for the new row. The min keeps
  // j + 1 inside the table.
  for (std::int32_t j = std::min(count, max_lines - 1) - 1; j >= i; --j) same[j + 1] = same[j];
  if (i < max_lines) same[i] = {};
  // A run over 1 to 2 becomes 1 to 3 for an insert at 2, moves to 2 to 3 for an insert at 1, and
  // stays the same for an insert at 3.
  const auto grow = [i](auto& run) {
    if (run.first >= i) ++run.first;
    if (run.last >= i) ++run.last;
  };
  for (matrix_rule_place& rule : other) {
    if (rule.line == nullptr) continue;
    grow(rule);
    for (matrix_rule_run& run : rule.more) grow(run);
  }
}

// A row or column removed at i: its entry goes, later ones move down, spans that cover it
// shrink; a rule left spanning nothing is dropped.
void shift_for_remove(rule_table& same, rule_table& other, std::int32_t count, std::int32_t i) {
  const std::int32_t end = std::min(count, max_lines);
  for (std::int32_t j = i; j + 1 < end; ++j) same[j] = same[j + 1];
  // After the move the last entry still repeats the one before it. Left there, two places would
  // name the same line, and place_rules can hand out a line just once.
  if (end > 0 && end - 1 >= i) same[end - 1] = {};
  // False when the run spans nothing left.
  const auto shrink = [i](auto& run) {
    if (run.first >= i) {
      --run.first;
      --run.last;
    } else if (run.last >= i) {
      --run.last;
    }
    return run.first >= 0 && run.last >= run.first;
  };
  for (matrix_rule_place& rule : other) {
    if (rule.line == nullptr) continue;
    // The further runs are adjusted before the first one, so that they already use the new
    // numbering if one of them has to take its place.
    std::erase_if(rule.more, [&shrink](matrix_rule_run& run) { return !shrink(run); });
    if (shrink(rule)) continue;
    // The first run went: the next one, when there is one, takes its place.
    std::vector<matrix_rule_run> more = std::move(rule.more);
    // The further runs were moved out beforehand, because this reset would discard them.
    rule = {};
    if (more.empty()) continue;
    rule = {more.front().first, more.front().last, more.front().line, {}};
    rule.more.assign(more.begin() + 1, more.end());
  }
}

}  // namespace

caction_matrix_shape::caction_matrix_shape(ceqn_editor* editor, std::int32_t type, bool adds)
    : ceqn_action(editor, type, true), editor_(*editor), adds_(adds) {}

// Makes all the checks and stores the plan without changing the tree, so a refusal here leaves
// nothing to take back. It must succeed before insert_cells or remove_cells runs, as they use
// matrix_, what_ and index_ unchecked.
bool caction_matrix_shape::begin(std::int32_t what, bool before) {
  if (state != action_new || (what != what_row && what != what_column)) return false;
  ceq* const matrix = ceq_find_template_id_up(editor_.caret_box, template_matrix);
  if (matrix == nullptr) return false;
  ceq* cell = editor_.caret_box;
  // The caret may be deep inside a cell, for example in a slot of a template, so the search climbs
  // to the nearest box that sits directly in a rowbox.
  while (cell != nullptr && !(cell->kind == kind_box && cell->parent != nullptr && cell->parent->kind == kind_rowbox)) {
    cell = cell->parent;
  }
  auto* const record = ceq_info_as<cinfo_matrix>(matrix);
  if (cell == nullptr || record == nullptr || matrix->child == nullptr || record->columns == 0) return false;
  std::int32_t c = 0;
  bool found = false;
  // That box could belong to some other rowbox, so it is looked up among this matrix's own cells.
  // This yields its column and row as well, and a box that is not found ends the command.
  for (ceq* column = matrix->child; column != nullptr && c < record->columns && !found; column = column->next, ++c) {
    std::int32_t r = 0;
    for (ceq* n = column->child; n != nullptr && r < record->rows; n = n->next, ++r) {
      if (n == cell) {
        column_ = c;
        row_ = r;
        found = true;
        break;
      }
    }
  }
  if (!found) return false;
  // The rule tables hold 32 entries a direction; a matrix must keep one row and one column.
  if (record->rows > max_lines || record->columns > max_lines) return false;
  const std::int32_t count = what == what_row ? record->rows : record->columns;
  if (adds_ && count >= max_lines) return false;
  if (!adds_ && count <= 1) return false;
  if (what == what_row) {
    // A row is inserted or removed across all columns, so each of them must have a cell at the
    // caret's row; otherwise remove_cells would find nothing to detach in one of them.
    for (ceq* column = matrix->child; column != nullptr; column = column->next) {
      if (ceq_nth_child(column, row_) == nullptr) return false;
    }
  }
  matrix_ = matrix;
  what_ = what;
  before_ = before;
  const std::int32_t at = what == what_row ? row_ : column_;
  // The index is that of the row or column which comes or goes. With the caret in row 1, an insert
  // before it gives 1 and one after it gives 2; a delete gives 1.
  index_ = adds_ && !before ? at + 1 : at;
  place_ = place_of(editor_);
  const matrix_rule_layout current{places_of(record->hlines), places_of(record->vlines)};
  matrix_rule_layout shifted = current;
  auto& same = what == what_row ? shifted.hlines : shifted.vlines;
  auto& other = what == what_row ? shifted.vlines : shifted.hlines;
  // rules_with_ belongs to the larger matrix and rules_without_ to the smaller one, whichever the
  // command is. An add starts from the smaller, a delete from the larger, and the shifted copy is
  // the other.
  if (adds_) {
    shift_for_insert(same, other, count, index_);
    rules_without_ = current;
    rules_with_ = shifted;
  } else {
    shift_for_remove(same, other, count, index_);
    rules_with_ = current;
    rules_without_ = shifted;
  }
  return true;
}

// With make_new the cells are created empty. Otherwise the very nodes in held_ go back, so that
// pointers to them in a saved caret place fit the tree again; with nothing held the call fails.
bool caction_matrix_shape::insert_cells(bool make_new) {
  auto* const record = ceq_info_as<cinfo_matrix>(matrix_);
  if (record == nullptr) return false;
  if (what_ == what_column) {
    ceq_ptr column;
    if (make_new) {
      column = celem_rowbox::create(record->column_align, record->row_align);
      for (std::int32_t r = 0; r < record->rows; ++r) ceq_append_child(column.get(), celem_box::create(0, 0));
    } else {
      if (held_.empty()) return false;
      column = std::move(held_.front());
      held_.clear();
    }
    // There is no column at index_ when the new one goes on the right edge, and it is then
    // appended. begin has made sure that the matrix has a first column to append to.
    ceq* const at = ceq_nth_child(matrix_, index_);
    if (at != nullptr) {
      ceq_insert_before(at, std::move(column));
    } else {
      ceq_append_siblings(matrix_->child, std::move(column));
    }
    ++record->columns;
  } else {
    std::vector<ceq_ptr> cells;
    for (ceq* column = matrix_->child; column != nullptr; column = column->next) {
      if (make_new) cells.emplace_back(celem_box::create(0, 0));
    }
    if (!make_new) {
      if (held_.empty()) return false;
      cells = std::move(held_);
      held_.clear();
    }
    std::size_t k = 0;
    // The k-th cell belongs to the k-th column. remove_cells collects a row in the same order, so
    // returning cells get back to their own columns.
    for (ceq* column = matrix_->child; column != nullptr && k < cells.size(); column = column->next, ++k) {
      ceq* const at = ceq_nth_child(column, index_);
      if (at != nullptr) {
        ceq_insert_before(at, std::move(cells[k]));
      } else {
        ceq_append_child(column, std::move(cells[k]));
      }
    }
    ++record->rows;
  }
  place_rules(*record, rules_with_);
  return true;
}

// held_ has to be empty on entry, because insert_cells takes its front as the column, or its cells
// by position. insert_cells clears it whenever it puts cells back.
void caction_matrix_shape::remove_cells() {
  auto* const record = ceq_info_as<cinfo_matrix>(matrix_);
  if (what_ == what_column) {
    held_.push_back(ceq_detach(ceq_nth_child(matrix_, index_)));
    --record->columns;
  } else {
    for (ceq* column = matrix_->child; column != nullptr; column = column->next) {
      held_.push_back(ceq_detach(ceq_nth_child(column, index_)));
    }
    --record->rows;
  }
  place_rules(*record, rules_without_);
}

// Collects the lines of both tables in spare_lines_ first, then hands them out again by the
// layout. Without that first pass, a line moving down one entry could be overwritten or still be
// in use. A line the layout has no place for, such as that of a deleted row, stays in spare_lines_
// until the opposite layout asks for it.
void caction_matrix_shape::place_rules(cinfo_matrix& record, const matrix_rule_layout& layout) {
  for (auto* const table : {&record.hlines, &record.vlines}) {
    for (cinfo_matrix_rule& rule : *table) {
      if (rule.node != nullptr) spare_lines_.push_back(std::move(rule.node));
      for (cinfo_matrix_run& run : rule.more) {
        if (run.node != nullptr) spare_lines_.push_back(std::move(run.node));
      }
      rule = {};
    }
  }
  // Lines are matched by address, and a taken one leaves the list, so a layout may name a line
  // once. A null line stands for an empty entry and gives a null node.
  const auto take = [this](const ceq* line) -> ceq_ptr {
    if (line == nullptr) return nullptr;
    const auto found = std::find_if(spare_lines_.begin(), spare_lines_.end(),
                                    [line](const ceq_ptr& spare) { return spare.get() == line; });
    VELMORANT_ASSERT(found != spare_lines_.end());
    if (found == spare_lines_.end()) return nullptr;
    ceq_ptr taken = std::move(*found);
    spare_lines_.erase(found);
    return taken;
  };
  const auto put = [&take](cinfo_matrix_rule& rule, const matrix_rule_place& place) {
    rule = {place.first, place.last, take(place.line), 0, {}};
    for (const matrix_rule_run& run : place.more) rule.more.push_back({run.first, run.last, take(run.line)});
  };
  for (std::size_t i = 0; i < layout.hlines.size(); ++i) {
    put(record.hlines[i], layout.hlines[i]);
    put(record.vlines[i], layout.vlines[i]);
  }
}

void caction_matrix_shape::finish(std::int32_t next_state) {
  finish_matrix_change(editor_);
  state = next_state;
}

namespace {

// The caret into a cell of the matrix, without a selection.
bool caret_to_cell(ceqn_editor& editor, ceq* matrix, std::int32_t column, std::int32_t row) {
  ceq* const col = ceq_nth_child(matrix, column);
  ceq* const cell = ceq_nth_child(col, row);
  if (cell == nullptr) return false;
  editor.caret_box = cell;
  // The caret node is the cell's first node, or null in an empty cell, which is the case for a
  // newly made one.
  editor.caret_node = cell->child;
  editor.sel_anchor_box = cell;
  editor.sel_end_box = cell;
  editor.sel_anchor_node = nullptr;
  editor.sel_end_node = nullptr;
  editor.has_selection = 0;
  return true;
}

}  // namespace

bool caction_matrix_add::execute(std::int32_t what, std::int32_t where) {
  if (!begin(what, where != 0)) return false;
  if (!insert_cells(true)) return false;
  // The caret enters the new row or column and keeps its other coordinate. From column 2, row 1, a
  // row added after it puts the caret in column 2, row 2.
  caret_to_cell(editor_, matrix_, what_ == what_column ? index_ : column_, what_ == what_row ? index_ : row_);
  finish(action_done);
  return true;
}

bool caction_matrix_del::execute(std::int32_t what) {
  if (!begin(what, false)) return false;
  remove_cells();
  const auto* const record = ceq_info_as<cinfo_matrix>(matrix_);
  // The counts are already lowered here. Deleting the last of three columns gives min(2, 1) = 1,
  // the new last column; deleting an earlier one leaves the caret in the column that moved into
  // its place.
  const std::int32_t c = std::min(column_, record->columns - 1);
  const std::int32_t r = std::min(row_, record->rows - 1);
  caret_to_cell(editor_, matrix_, c, r);
  finish(action_done);
  return true;
}

bool caction_matrix_shape::undo() {
  if (state != action_done || matrix_ == nullptr) return false;
  if (adds_) {
    remove_cells();
  } else if (!insert_cells(false)) {
    return false;
  }
  // The saved place names nodes of the former shape, so it is put back once the cells are in the
  // tree again.
  put_place(editor_, place_);
  finish(action_undone);
  return true;
}

bool caction_matrix_shape::redo() {
  if (state != action_undone || matrix_ == nullptr) return false;
  if (adds_) {
    if (!insert_cells(false)) return false;
    // The saved place is the one from before the command, so redo works out the caret from the
    // indices just as execute did.
    caret_to_cell(editor_, matrix_, what_ == what_column ? index_ : column_, what_ == what_row ? index_ : row_);
  } else {
    remove_cells();
    const auto* const record = ceq_info_as<cinfo_matrix>(matrix_);
    caret_to_cell(editor_, matrix_, std::min(column_, record->columns - 1), std::min(row_, record->rows - 1));
  }
  finish(action_done);
  return true;
}

caction_matrix_change::caction_matrix_change(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

caction_matrix_change::~caction_matrix_change() = default;

namespace {

bool is_matrix_with_columns(const ceq* node) {
  // These tests cover what execute reads afterwards without asking: both records and the
  // replacement's first column.
  return node != nullptr && node->kind == kind_template && node->subtype == template_matrix &&
         node->child != nullptr && node->child->kind == kind_rowbox && ceq_info_as<cinfo_matrix>(node) != nullptr;
}

}  // namespace

bool caction_matrix_change::execute(ceq* matrix, ceq_ptr new_matrix) {
  if (state != action_new || !is_matrix_with_columns(matrix) || !is_matrix_with_columns(new_matrix.get())) return false;
  place_ = place_of(editor_);
  ceq* const replacement = new_matrix.get();
  // The old matrix is now owned by held_, so matrix can still be read below while its cells are
  // copied.
  held_ = editor_.replace_node(matrix, std::move(new_matrix));
  if (held_ == nullptr) return false;
  in_tree_ = replacement;
  const auto* const old_record = ceq_info_as<cinfo_matrix>(matrix);
  const auto* const new_record = ceq_info_as<cinfo_matrix>(replacement);
  // The part both shapes share is carried over. From 3 columns by 2 rows to 2 columns by 4 rows,
  // that is 2 by 2; the rest of the old cells remain in the held matrix and return with undo.
  const std::int32_t columns = std::min(old_record->columns, new_record->columns);
  const std::int32_t rows = std::min(old_record->rows, new_record->rows);
  for (std::int32_t c = 0; c < columns; ++c) {
    for (std::int32_t r = 0; r < rows; ++r) {
      ceq* const old_column = ceq_nth_child(matrix, c);
      ceq* const new_column = ceq_nth_child(replacement, c);
      ceq* const old_cell = ceq_nth_child(old_column, r);
      ceq* const new_cell = ceq_nth_child(new_column, r);
      if (old_cell == nullptr || new_cell == nullptr) continue;
      // The new empty cell goes as the copy takes its place.
      ceq_ptr copy = editor_.clone_node(old_cell);
      // The cells are cloned and not moved, which keeps the old matrix complete for undo. If
      // cloning gives null, the new cell stays as it is.
      if (copy != nullptr) editor_.replace_node(new_cell, std::move(copy));
    }
  }
  ceq* const first_cell = replacement->child->child;
  editor_.caret_box = first_cell;
  editor_.caret_node = first_cell != nullptr ? first_cell->child : nullptr;
  editor_.has_selection = 0;
  finish_matrix_change(editor_);
  state = action_done;
  return true;
}

bool caction_matrix_change::exchange(std::int32_t next_state) {
  if (in_tree_ == nullptr || held_ == nullptr) return false;
  // The address is noted before held_ gives up ownership, since it names the matrix that will be
  // in the tree.
  ceq* const back = held_.get();
  ceq_ptr out = editor_.replace_node(in_tree_, std::move(held_));
  if (out == nullptr) return false;
  in_tree_ = back;
  held_ = std::move(out);
  // The caret places are exchanged along with the matrices, as their pointers may name nodes
  // inside one of them. Redo thus returns to the place that was current when undo ran.
  const matrix_editor_place now = place_of(editor_);
  put_place(editor_, place_);
  place_ = now;
  finish_matrix_change(editor_);
  state = next_state;
  return true;
}

bool caction_matrix_change::undo() { return exchange(action_undone); }

bool caction_matrix_change::redo() { return exchange(action_done); }

bool ceqn_editor::matrix_add(std::int32_t what, std::int32_t where) {
  return run_recorded_command<caction_matrix_add>(*this, what, where);
}

bool ceqn_editor::matrix_delete(std::int32_t what) { return run_recorded_command<caction_matrix_del>(*this, what); }

bool ceqn_editor::matrix_change(ceq* matrix, ceq_ptr replacement) {
  if (matrix == nullptr || replacement == nullptr) return false;
  return run_recorded_command<caction_matrix_change>(*this, matrix, std::move(replacement));
}
