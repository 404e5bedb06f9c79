/*
 * Applies formatting changes to an equation as commands that can be undone, from size, style,
 * face, font and colour to background colour and line alignment. A selection command goes through
 * run(), which copies the selection before changing it; exchange() later swaps the live formats
 * with that copy, so one routine serves both undo and redo. Background colour and alignment
 * without a selection keep just the old values and swap those instead. A command executes once,
 * from action_new, and then moves between action_done and action_undone. The editor functions at
 * the end start these commands.
 */
#include "editing/caction_restyle.h"

#include <memory>

#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_subtree_flags.h"
#include "platform/message_box.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;
constexpr std::uint32_t mask_layout_pending = flag_new | flag_changed;
constexpr std::uint32_t largest_plain_color = 1;  // indices 0 and 1 mean no background

constexpr const char* select_first_message =
    "Please select a part before you apply this command.\n\nVelmorant automatically applies the default setting "
    "while typing. So some settings should be applied after typing.\n";

void finish_format_change(ceqn_editor& editor) {
  editor.mark_changed();
  editor.update_layout(editor.root());
  editor.update_format_state();
}

// A template counts only when it is a matrix; the climb from the caret in caction_align::execute
// passes over other templates. These are the two kinds whose values alignment_of() can read.
bool is_alignment_holder(const ceq* node) {
  return node->kind == kind_multibox || (node->kind == kind_template && node->subtype == template_matrix);
}

}  // namespace

caction_restyle::caction_restyle(ceqn_editor* editor, std::int32_t type, bool keeps_caret, bool asks)
    : ceqn_action(editor, type, true), editor_(*editor), keeps_caret_(keeps_caret), asks_(asks) {}

// The copy is released through the editor, so the editor must outlive the command.
caction_restyle::~caction_restyle() { editor_.free_selection_copy(copy_); }

bool caction_restyle::run(const std::function<void(ceqn_editor&)>& apply) {
  if (state != action_new) return false;
  if (editor_.has_selection == 0) {
    if (asks_) platform::show_message_box(select_first_message);
    return false;
  }
  // These are plain pointers to live nodes, not copies. exchange() puts them back first so that
  // the saved formats meet the same selection they were taken from.
  sel_anchor_box_ = editor_.sel_anchor_box;
  sel_end_box_ = editor_.sel_end_box;
  sel_anchor_node_ = editor_.sel_anchor_node;
  sel_end_node_ = editor_.sel_end_node;
  if (keeps_caret_) {
    caret_box_ = editor_.caret_box;
    caret_node_ = editor_.caret_node;
  }
  // The copy must be taken before apply() alters the formats. After a failed save it is freed and
  // reset to an empty one, so has_copy() is false and the destructor does not free the same
  // contents twice.
  if (!editor_.save_selection(copy_)) {
    editor_.free_selection_copy(copy_);
    copy_ = ceqn_selection_copy();
    return false;
  }
  apply(editor_);
  finish_format_change(editor_);
  state = action_done;
  return true;
}

// After run() the copy holds the old formats; each successful call trades them with the live ones,
// so the next call goes the other way. If the exchange fails, the layout still runs but the state
// stays as it was.
bool caction_restyle::exchange(std::int32_t next_state) {
  if (!has_copy()) return false;
  editor_.sel_anchor_box = sel_anchor_box_;
  editor_.sel_end_box = sel_end_box_;
  editor_.sel_anchor_node = sel_anchor_node_;
  editor_.sel_end_node = sel_end_node_;
  if (keeps_caret_) {
    editor_.caret_box = caret_box_;
    editor_.caret_node = caret_node_;
  }
  editor_.has_selection = 1;
  const bool ok = editor_.restore_selection_copy(copy_);
  // Only a colour command clears these flags over the whole tree here, and it must do so before
  // the layout call that follows.
  if (type == caction_color::type_id) ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  editor_.update_layout(editor_.root());
  editor_.mark_changed();
  if (!ok) return false;
  state = next_state;
  return true;
}

bool caction_restyle::undo() { return state == action_done && exchange(action_undone); }

bool caction_restyle::redo() { return state == action_undone && exchange(action_done); }

bool caction_eqsize::execute(std::uint32_t size_level) {
  return run([&](ceqn_editor& e) { e.apply_size_level(size_level); });
}

bool caction_eqstyle::execute(std::uint32_t style_code) {
  return run([&](ceqn_editor& e) { e.apply_style(style_code); });
}

bool caction_face::execute(std::int32_t face_bits, bool on) {
  return run([&](ceqn_editor& e) { e.apply_face(face_bits, on); });
}

bool caction_fontdlg::execute(const font_change& change) {
  // Up to three changes share one saved selection, so a single undo takes back name, face and size
  // together. With no use flag set nothing is applied, yet the command still ends as done.
  return run([&](ceqn_editor& e) {
    if (change.use_name) e.apply_font_name(change.font_name);
    if (change.use_face) e.apply_face(change.face, change.face_on);
    if (change.use_size) e.apply_point_size(change.point_size, change.size_relative);
  });
}

bool caction_color::execute(std::uint32_t color_index) {
  return run([&](ceqn_editor& e) { e.apply_color(color_index); });
}

// This type does not ask for a selection: without one it returns false and shows no message.
bool caction_defaultstyle::execute() {
  return run([](ceqn_editor& e) { e.normalize_selection_size(); });
}

caction_backcolor::caction_backcolor(ceqn_editor* editor) : ceqn_action(editor, type_id, true), editor_(*editor) {}

namespace {

void store_back_color(ceqn_editor& editor, ceq* node, std::uint32_t index) {
  if (node == nullptr) {
    editor.back_color = static_cast<std::int32_t>(index);
    return;
  }
  node->set_back_color(index);
  // Index 1 is stored but leaves the flag off, while index 2 is the first to turn it on.
  node->set_flags(flag_back_color_given, index > largest_plain_color);
}

}  // namespace

bool caction_backcolor::execute(std::uint32_t color_index, ceq* node) {
  if (state != action_new) return false;
  color_unit_t unit;
  // An index the table does not hold would draw nothing of its own: the default instead.
  const std::uint32_t index = editor_.colors.find(static_cast<std::int32_t>(color_index), unit) ? color_index : 0;
  caret_box_ = editor_.caret_box;
  caret_node_ = editor_.caret_node;
  node_ = node;
  // The old index is read before the new one is stored. Going from 3 to 5 keeps 3 here; undo
  // stores 3 and keeps 5, and redo swaps them again.
  other_ = node != nullptr ? node->back_color() : static_cast<std::uint32_t>(editor_.back_color);
  store_back_color(editor_, node, index);
  ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  finish_format_change(editor_);
  state = action_done;
  return true;
}

bool caction_backcolor::exchange(std::int32_t next_state) {
  const std::uint32_t current = node_ != nullptr ? node_->back_color() : static_cast<std::uint32_t>(editor_.back_color);
  store_back_color(editor_, node_, other_);
  other_ = current;
  // The caret goes back before the flags are cleared, because for a node the subtree to clear is
  // taken from the caret's box. A null saved box leaves the caret where it is.
  if (caret_box_ != nullptr) {
    editor_.caret_box = caret_box_;
    editor_.caret_node = caret_node_;
  }
  ceq_set_subtree_flags(node_ != nullptr ? editor_.caret_box : editor_.root(), mask_laid_out_and_drawn, false);
  editor_.update_layout(editor_.root());
  editor_.mark_changed();
  state = next_state;
  return true;
}

bool caction_backcolor::undo() { return state == action_done && exchange(action_undone); }

bool caction_backcolor::redo() { return state == action_undone && exchange(action_done); }

namespace {

// The horizontal and vertical value of a multi-line box or matrix.
void alignment_of(const ceq* node, std::int32_t& horizontal, std::int32_t& vertical) {
  // A node with neither record leaves both outputs untouched, so callers set them to 0 first.
  if (const auto* const lines = ceq_info_as<cinfo_multibox>(node)) {
    horizontal = lines->first;
    vertical = lines->second;
  } else if (const auto* const matrix = ceq_info_as<cinfo_matrix>(node)) {
    horizontal = matrix->column_align;
    vertical = matrix->row_align;
  }
}

// The caret rectangles and goal position are refreshed after the layout, since a new alignment can
// shift the line the caret is on.
void finish_alignment(ceqn_editor& editor) {
  editor.mark_changed();
  editor.update_layout(editor.root());
  editor.update_format_state();
  editor.update_caret_rects();
  editor.update_caret_goal_x();
}

}  // namespace

// With a selection, run() keeps a copy; without one, the nearest multi-line box or matrix around
// the caret is changed and its old pair kept. swap_kept() later tells the two cases apart by
// has_copy().
bool caction_align::execute(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical) {
  if (state != action_new) return false;
  if (editor_.has_selection != 0) {
    if (!run([&](ceqn_editor& e) { e.set_selection_alignment(flags, horizontal, vertical); })) return false;
  } else {
    // A null caret node means the start of the box, so the climb begins at the first child. An
    // empty box gives no start and the command returns false.
    ceq* start = editor_.caret_node != nullptr ? editor_.caret_node
                                               : editor_.caret_box != nullptr ? editor_.caret_box->child : nullptr;
    ceq* holder = start;
    while (holder != nullptr && !is_alignment_holder(holder)) holder = holder->parent;
    if (holder == nullptr) return false;
    std::int32_t old_horizontal = 0;
    std::int32_t old_vertical = 0;
    // The old pair is read before the change, but the members are filled only once it succeeds, so
    // a failed attempt leaves target_ null.
    alignment_of(holder, old_horizontal, old_vertical);
    ceq* const caret_box = editor_.caret_box;
    ceq* const caret_node = editor_.caret_node;
    if (!editor_.set_enclosing_alignment(flags, horizontal, vertical)) return false;
    target_ = holder;
    horizontal_ = old_horizontal;
    vertical_ = old_vertical;
    caret_box_ = caret_box;
    caret_node_ = caret_node;
  }
  ceq_set_subtree_flags(editor_.root(), mask_layout_pending, true);
  ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  finish_alignment(editor_);
  state = action_done;
  return true;
}

bool caction_align::swap_kept(std::int32_t next_state) {
  if (has_copy()) {
    const bool ok = exchange(next_state);
    finish_alignment(editor_);
    return ok;
  }
  if (target_ == nullptr) return false;
  std::int32_t current_horizontal = 0;
  std::int32_t current_vertical = 0;
  alignment_of(target_, current_horizontal, current_vertical);
  if (auto* const lines = ceq_info_as<cinfo_multibox>(target_)) {
    lines->first = horizontal_;
    lines->second = vertical_;
  } else if (auto* const matrix = ceq_info_as<cinfo_matrix>(target_)) {
    // Columns with a multi-line record take the same pair as the matrix, keeping the two in step;
    // other children are skipped.
    for (ceq* column = target_->child; column != nullptr; column = column->next) {
      if (auto* const record = ceq_info_as<cinfo_multibox>(column)) {
        record->first = horizontal_;
        record->second = vertical_;
      }
    }
    matrix->column_align = horizontal_;
    matrix->row_align = vertical_;
  }
  // The replaced pair is kept for the opposite step: with old 0 and new 2, undo writes 0 and keeps
  // 2, which redo then writes.
  horizontal_ = current_horizontal;
  vertical_ = current_vertical;
  editor_.invalidate(target_);
  editor_.caret_box = caret_box_;
  editor_.caret_node = caret_node_;
  // This branch belongs to a command executed without a selection, so one made since then is
  // dropped.
  editor_.clear_selection();
  finish_alignment(editor_);
  state = next_state;
  return true;
}

bool caction_align::undo() { return swap_kept(action_undone); }

bool caction_align::redo() { return swap_kept(action_done); }


bool ceqn_editor::set_face(std::int32_t bits, bool on) { return run_recorded_command<caction_face>(*this, bits, on); }

bool ceqn_editor::set_style(std::uint32_t style_code) { return run_recorded_command<caction_eqstyle>(*this, style_code); }

bool ceqn_editor::apply_default_style() { return run_recorded_command<caction_defaultstyle>(*this); }

bool ceqn_editor::set_size(std::uint32_t size_level) { return run_recorded_command<caction_eqsize>(*this, size_level); }

bool ceqn_editor::set_font(const font_change& change) { return run_recorded_command<caction_fontdlg>(*this, change); }

bool ceqn_editor::set_color(std::uint32_t color_index) { return run_recorded_command<caction_color>(*this, color_index); }

// A null node is passed on and changes the background of the whole equation.
bool ceqn_editor::set_background_color(std::uint32_t color_index, ceq* node) {
  return run_recorded_command<caction_backcolor>(*this, color_index, node);
}

bool ceqn_editor::set_alignment(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical) {
  return run_recorded_command<caction_align>(*this, flags, horizontal, vertical);
}
