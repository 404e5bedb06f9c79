/*
 * Changes one property of a template, sign or box and lets the change be undone. An execute runs
 * only on a new command: it locates its target, keeps the old value together with the caret or
 * selection, writes the new value and has the equation laid out again. Undo and redo mostly share
 * one step in which the value in the tree and the value in the command trade places, so the same
 * code works in both directions. Removing a fence trades whole nodes instead. Kept targets are
 * plain pointers, so those nodes must outlive the command's use of them.
 */
#include "editing/caction_template_adjust.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "editing/ceqn_editor.h"
#include "editing/recorded_command.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/elements/celem_operators.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;
constexpr std::uint32_t mask_layout_pending = flag_new | flag_changed;
constexpr std::int32_t no_delimiter = -1;
constexpr std::int32_t line_this_box = 4;
constexpr std::int32_t line_max_box = 8;

void put_caret(ceqn_editor& editor, const kept_caret& caret) {
  editor.caret_box = caret.box;
  editor.caret_node = caret.node;
}

kept_caret caret_of(const ceqn_editor& editor) { return {editor.caret_box, editor.caret_node}; }

kept_selection selection_of(const ceqn_editor& editor) {
  return {editor.sel_anchor_box, editor.sel_end_box, editor.sel_anchor_node, editor.sel_end_node,
          caret_of(editor)};
}

// Brings back both ends and the caret but leaves has_selection at 0, the same value the commands
// using it set in execute.
void put_selection(ceqn_editor& editor, const kept_selection& selection) {
  editor.sel_anchor_box = selection.anchor_box;
  editor.sel_end_box = selection.end_box;
  editor.sel_anchor_node = selection.anchor_node;
  editor.sel_end_node = selection.end_node;
  put_caret(editor, selection.caret);
  editor.has_selection = 0;
}

// The caret put back, no selection.
void put_caret_alone(ceqn_editor& editor, const kept_caret& caret) {
  put_caret(editor, caret);
  editor.sel_anchor_box = editor.sel_end_box = editor.sel_anchor_node = editor.sel_end_node = nullptr;
  editor.has_selection = 0;
}

// Marks every node as pending and as neither laid out nor drawn, so that the next layout takes
// none of the earlier results over.
void reset_tree_layout(ceqn_editor& editor) {
  ceq_set_subtree_flags(editor.root(), mask_layout_pending, true);
  ceq_set_subtree_flags(editor.root(), mask_laid_out_and_drawn, false);
}

// Lays the whole equation out again after a symbol or template changed what it is.
void relayout_changed_symbol(ceqn_editor& editor) {
  editor.invalidate(editor.root());
  ceq_set_subtree_flags(editor.root(), flag_drawn, false);
  editor.relayout(editor.root());
  editor.mark_changed();
}

// The place an upward search for the enclosing template starts from. A null caret node means the
// caret is at the start of its box, so the box itself is used.
ceq* caret_start(const ceqn_editor& editor) {
  return editor.caret_node != nullptr ? editor.caret_node : editor.caret_box;
}

}  // namespace

// ---- alignment values of templates

caction_template_align::caction_template_align(ceqn_editor* editor, std::int32_t type, bool lays_out)
    : ceqn_action(editor, type, true), editor_(*editor), lays_out_(lays_out) {}

// swap writes the new values and hands back the replaced ones in first_ and third_. When it
// returns false the command stays new and neither caret nor layout is touched.
bool caction_template_align::execute(std::int32_t first, std::int32_t third) {
  if (state != action_new) return false;
  if (!swap(first, first_, third, third_)) return false;
  caret_ = caret_of(editor_);
  if (lays_out_) editor_.update_layout(editor_.root());
  editor_.mark_changed();
  state = action_done;
  return true;
}

bool caction_template_align::exchange(std::int32_t next_state) {
  // swap is given no node and works from the editor alone, so the caret has to be back where
  // execute had it before the swap runs.
  put_caret_alone(editor_, caret_);
  // Locals take the replaced values so that a failing swap cannot disturb first_ and third_. If 1
  // was changed to 2, first_ is 1 after execute; undo writes 1 and keeps 2, and redo writes 2 and
  // keeps 1 again.
  std::int32_t old_first = 0;
  std::int32_t old_third = 0;
  // A swap that finds no template changes nothing and must not pass for a done step.
  if (!swap(first_, old_first, third_, old_third)) return false;
  first_ = old_first;
  third_ = old_third;
  if (lays_out_) editor_.update_layout(editor_.root());
  editor_.mark_changed();
  state = next_state;
  return true;
}

bool caction_template_align::undo() { return exchange(action_undone); }

bool caction_template_align::redo() { return exchange(action_done); }

// The subclasses differ only in which editor swap they call. This one and the next two leave the
// third value alone; only the script box uses both.
bool caction_fence_align::swap(std::int32_t first, std::int32_t& old_first, std::int32_t, std::int32_t&) {
  return editor_.swap_fence_alignment(first, old_first);
}

bool caction_root_align::swap(std::int32_t first, std::int32_t& old_first, std::int32_t, std::int32_t&) {
  return editor_.swap_template_alignment(first, old_first);
}

bool caction_largeop_align::swap(std::int32_t first, std::int32_t& old_first, std::int32_t, std::int32_t&) {
  return editor_.swap_largeop_alignment(first, old_first);
}

bool caction_scriptbox_align::swap(std::int32_t first, std::int32_t& old_first, std::int32_t third,
                                   std::int32_t& old_third) {
  return editor_.swap_script_alignment(first, old_first, third, old_third);
}

// ---- fence height

caction_fence_height::caction_fence_height(ceqn_editor* editor) : ceqn_action(editor, type_id, true), editor_(*editor) {}

namespace {

// Unlike reset_tree_layout this sets flag_changed without flag_new, and it also runs the layout
// and marks the document as changed.
void relayout_tree(ceqn_editor& editor) {
  ceq_set_subtree_flags(editor.root(), flag_changed, true);
  ceq_set_subtree_flags(editor.root(), mask_laid_out_and_drawn, false);
  editor.relayout(editor.root());
  editor.mark_changed();
}

}  // namespace

// The height level is stored in the third field of the fence's cinfo_align record, so a node
// without such a record is refused before anything is written.
bool caction_fence_height::execute(ceq* fence, std::int32_t level) {
  if (state != action_new || fence == nullptr) return false;
  auto* const record = ceq_info_as<cinfo_align>(fence);
  if (record == nullptr) return false;
  fence_ = fence;
  // The old level must be read before it is overwritten. Going from level 0 to 2 leaves 0 in
  // level_, and each later exchange swaps the two numbers.
  level_ = record->third;
  caret_ = caret_of(editor_);
  record->third = level;
  relayout_tree(editor_);
  state = action_done;
  return true;
}

bool caction_fence_height::exchange(std::int32_t next_state) {
  auto* const record = ceq_info_as<cinfo_align>(fence_);
  if (record == nullptr) return false;
  // The caret is traded like the level: each exchange restores the kept one and keeps the present
  // one for the opposite step.
  const kept_caret now = caret_of(editor_);
  put_caret(editor_, caret_);
  caret_ = now;
  std::swap(record->third, level_);
  relayout_tree(editor_);
  state = next_state;
  return true;
}

// ---- line spacing of a box

caction_line_spacing::caction_line_spacing(ceqn_editor* editor) : ceqn_action(editor, type_id, true), editor_(*editor) {}

bool caction_line_spacing::execute(std::int32_t unit_1, float value_1, std::int32_t unit_2, float value_2) {
  if (state != action_new || editor_.caret_box == nullptr) return false;
  auto* const record = ceq_info_as<cinfo_box>(editor_.caret_box);
  if (record == nullptr) return false;
  // Both spacings must match in unit and value for the call to count as no change. It then returns
  // false with the record and the command untouched.
  if (record->line_space_1.unit() == unit_1 && record->line_space_1.value() == value_1 &&
      record->line_space_2.unit() == unit_2 && record->line_space_2.value() == value_2) {
    return false;
  }
  // The box is remembered, since the caret may be in another box by the time undo runs.
  box_ = editor_.caret_box;
  caret_ = caret_of(editor_);
  unit_1_ = record->line_space_1.unit();
  value_1_ = record->line_space_1.value();
  unit_2_ = record->line_space_2.unit();
  value_2_ = record->line_space_2.value();
  record->line_space_1 = cunit(unit_1, value_1);
  record->line_space_2 = cunit(unit_2, value_2);
  finish();
  state = action_done;
  return true;
}

// Shared by execute and exchange. The flags are reset before the layout so that it covers the
// whole tree, and the caret rectangles and goal position follow it because they depend on the new
// line positions.
void caction_line_spacing::finish() {
  ceq_set_subtree_flags(editor_.root(), flag_changed, true);
  ceq_set_subtree_flags(editor_.root(), mask_laid_out_and_drawn, false);
  editor_.update_layout(editor_.root());
  editor_.mark_changed();
  editor_.update_caret_rects();
  editor_.update_caret_goal_x();
}

bool caction_line_spacing::exchange(std::int32_t next_state) {
  auto* const record = ceq_info_as<cinfo_box>(box_);
  if (record == nullptr) return false;
  // The kept spacings are copied out before the members are refilled from the record. Without
  // these copies the exchange would write the present spacing back to itself.
  const cunit first(unit_1_, value_1_);
  const cunit second(unit_2_, value_2_);
  unit_1_ = record->line_space_1.unit();
  value_1_ = record->line_space_1.value();
  unit_2_ = record->line_space_2.unit();
  value_2_ = record->line_space_2.value();
  record->line_space_1 = first;
  record->line_space_2 = second;
  const kept_caret now = caret_of(editor_);
  put_caret(editor_, caret_);
  caret_ = now;
  finish();
  state = next_state;
  return true;
}

// ---- rule line under a box

caction_boxunderline::caction_boxunderline(ceqn_editor* editor) : ceqn_action(editor, type_id, true), editor_(*editor) {}

namespace {

// The flag for the multi-line box is tested first, so 8 is reported even if both flags are set; 0
// means no rule.
std::int32_t line_type_of(const ceq* box) {
  if ((box->flags & flag_rule_below_multibox) != 0) return line_max_box;
  if ((box->flags & flag_rule_below_line) != 0) return line_this_box;
  return 0;
}

// At most one of the two flags is set afterwards. Going from 4 to 8 clears the line flag and sets
// the other, and 0 clears both.
void set_line_type(ceq* box, std::int32_t line_type) {
  box->set_flags(flag_rule_below_multibox, line_type == line_max_box);
  box->set_flags(flag_rule_below_line, line_type == line_this_box);
}

}  // namespace

bool caction_boxunderline::execute(ceq* box, std::int32_t line_type) {
  if (state != action_new || box == nullptr || box->kind != kind_box) return false;
  const std::int32_t current = line_type_of(box);
  // Asking for the rule that is already there returns false before any field or flag is written.
  if (current == line_type) return false;
  box_ = box;
  // Holds the line type to go back to. After a change from 0 to 4 it is 0; undo sets 0 and stores
  // 4 here for redo.
  other_ = current;
  set_line_type(box, line_type);
  editor_.mark_changed();
  editor_.invalidate(box);
  editor_.update_layout(editor_.root());
  editor_.update_format_state();
  state = action_done;
  return true;
}

bool caction_boxunderline::exchange(std::int32_t next_state) {
  // The kind is checked again because the two rule flags are handled here for plain boxes only.
  if (box_ == nullptr || box_->kind != kind_box) return false;
  const std::int32_t current = line_type_of(box_);
  set_line_type(box_, other_);
  other_ = current;
  editor_.invalidate(box_);
  editor_.update_layout(editor_.root());
  editor_.mark_changed();
  state = next_state;
  return true;
}

// ---- frame style of a framed box

caction_change_frame_type::caction_change_frame_type(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

bool caction_change_frame_type::execute(std::int32_t frame_style) {
  if (state != action_new) return false;
  // Taken before has_selection is cleared and before the search, so that undo and redo can return
  // to the caret the user had.
  selection_ = selection_of(editor_);
  editor_.has_selection = 0;
  ceq* const framed = ceq_find_template_id_up(caret_start(editor_), template_box);
  // The style record belongs to the template's second child, so a framed box without one cannot be
  // changed.
  if (framed == nullptr || framed->child == nullptr || framed->child->next == nullptr) return false;
  auto* const record = ceq_info_as<cinfo_boxstyle>(framed->child->next);
  if (record == nullptr) return false;
  // Keeping the frame node itself means that undo and redo need no search and do not depend on
  // where the caret is.
  frame_ = framed->child->next;
  other_ = record->style;
  record->style = frame_style;
  relayout_changed_symbol(editor_);
  state = action_done;
  return true;
}

bool caction_change_frame_type::exchange(std::int32_t next_state) {
  auto* const record = ceq_info_as<cinfo_boxstyle>(frame_);
  if (record == nullptr) return false;
  put_selection(editor_, selection_);
  // After a change from style 1 to 3, other_ is 1; undo leaves 1 in the record and 3 here, ready
  // for redo.
  std::swap(record->style, other_);
  relayout_changed_symbol(editor_);
  state = next_state;
  return true;
}

// ---- limits between script and under/over position

namespace {

struct limit_partner {
  std::uint32_t script;
  std::uint32_t under_over;
};

// Each id stands in one pair only, which makes the lookup its own inverse. An id entered twice
// would let undo end at a different template than the one execute started from.
constexpr std::array<limit_partner, 7> limit_partners = {{
    {template_op_sub_super, template_op_under_over},
    {template_op_sub, template_op_under},
    {template_op_super, template_op_over},
    {template_int_sub_box, template_int_under_box},
    {template_int_sub_super_box, template_int_under_over_box},
    {template_op_sub_box, template_op_under_box},
    {template_op_sub_super_box, template_op_under_over_box},
}};

// The ids the upward search accepts, namely both columns of limit_partners. An id listed here
// without a pair would be found but keep its subtype, because the lookup returns unknown ids
// unchanged.
constexpr std::array<std::uint32_t, 14> limit_ids = {template_op_sub_super,  template_op_sub,
                                                     template_op_super,      template_op_under_over,
                                                     template_op_under,      template_op_over,
                                                     template_int_sub_box,   template_int_sub_super_box,
                                                     template_int_under_box, template_int_under_over_box,
                                                     template_op_sub_box,    template_op_sub_super_box,
                                                     template_op_under_box,  template_op_under_over_box};

// Works in both directions: template_op_sub gives template_op_under, and template_op_under gives
// template_op_sub.
std::uint32_t limit_partner_of(std::uint32_t id) {
  for (const limit_partner& p : limit_partners) {
    if (p.script == id) return p.under_over;
    if (p.under_over == id) return p.script;
  }
  return id;
}

}  // namespace

caction_change_limit_position::caction_change_limit_position(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

bool caction_change_limit_position::execute() {
  if (state != action_new) return false;
  ceq* const found = ceq_find_template_up(caret_start(editor_), limit_ids);
  if (found == nullptr) return false;
  caret_ = caret_of(editor_);
  template_ = found;
  // Only the template id changes; the children stay as they are and the layout places them by the
  // new id.
  found->subtype = limit_partner_of(found->subtype);
  relayout_changed_symbol(editor_);
  state = action_done;
  return true;
}

bool caction_change_limit_position::exchange(std::int32_t next_state) {
  if (template_ == nullptr) return false;
  put_caret_alone(editor_, caret_);
  // No old id has to be kept, since applying the partner lookup twice leads back to the first id.
  // That is why undo and redo can run this same line.
  template_->subtype = limit_partner_of(template_->subtype);
  relayout_changed_symbol(editor_);
  state = next_state;
  return true;
}

// ---- fixed and stretchy integral signs

namespace {

constexpr std::array<std::uint32_t, 5> integral_ids = {template_int_box, template_int_sub_box,
                                                       template_int_sub_super_box, template_int_under_box,
                                                       template_int_under_over_box};

// The sign is the template's last child.
ceq* integral_sign(ceq* tmpl) { return ceq_last_sibling(tmpl->child); }

// Swaps the sign between a fixed sign (kind 10, subtype the integral type, the count in its
// record) and a stretchy one (kind 7, code the sign, the count as its character code).
bool convert_integral_sign(ceq* sign) {
  if (sign->kind == kind_stretchy) {
    auto record = std::make_unique<cinfo_largeop>();
    // Read before subtype is overwritten, because the old code decides which ring the fixed sign
    // gets.
    const std::uint32_t code = sign->subtype;
    sign->subtype = code == stretchy_ointegral      ? ring_ellipse
                    : code == stretchy_oint_arrow_r ? ring_clockwise
                    : code == stretchy_oint_arrow_l ? ring_counter_clockwise
                                                    : ring_none;
    // The count moves from the character code into the record, and the code is then zeroed. A
    // stretchy sign with code 2 becomes a fixed one with variant 2, and converting back gives code
    // 2 again.
    record->variant = static_cast<std::int32_t>(sign->code);
    sign->code = 0;
    sign->kind = kind_integral;
    sign->set_info(std::move(record));
    return true;
  }
  // Any other kind is refused with the node unchanged, so a template whose last child is not an
  // integral sign makes the command fail.
  if (sign->kind != kind_integral) return false;
  auto record = std::make_unique<cinfo_stretch>();
  // This points into the sign's present record, which set_info replaces below, so the count has to
  // be copied out first. A sign without the record counts as 1.
  const auto* const fixed = ceq_info_as<cinfo_largeop>(sign);
  const std::uint32_t type = sign->subtype;
  sign->code = fixed != nullptr ? static_cast<std::uint32_t>(fixed->variant) : 1;
  sign->subtype = type == ring_ellipse             ? stretchy_ointegral
                  : type == ring_clockwise         ? stretchy_oint_arrow_r
                  : type == ring_counter_clockwise ? stretchy_oint_arrow_l
                                                   : stretchy_integral;
  sign->kind = kind_stretchy;
  sign->set_info(std::move(record));
  return true;
}

}  // namespace

caction_change_variable_integral::caction_change_variable_integral(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

bool caction_change_variable_integral::execute() {
  if (state != action_new) return false;
  ceq* const found = ceq_find_template_up(caret_start(editor_), integral_ids);
  if (found == nullptr || found->child == nullptr) return false;
  ceq* const sign = integral_sign(found);
  // The conversion is the last step that can fail, so the caret and the template are stored only
  // once the sign has really changed.
  if (sign == nullptr || !convert_integral_sign(sign)) return false;
  caret_ = caret_of(editor_);
  template_ = found;
  relayout_changed_symbol(editor_);
  state = action_done;
  return true;
}

bool caction_change_variable_integral::exchange(std::int32_t next_state) {
  if (template_ == nullptr || template_->child == nullptr) return false;
  put_caret_alone(editor_, caret_);
  // The sign is looked up again from the template. The conversion toggles between the two kinds,
  // so the same call serves undo and redo.
  if (!convert_integral_sign(integral_sign(template_))) return false;
  relayout_changed_symbol(editor_);
  state = next_state;
  return true;
}

// ---- fence delimiters

namespace {

constexpr std::array<std::uint32_t, 3> fence_ids = {template_left_right, template_left, template_right};

// Stretchy codes whose symbols keep a size record.
bool code_has_stretch_record(std::int32_t code) {
  return (code >= stretchy_integral && code <= stretchy_rbrace) ||
         (code >= stretchy_lfloor && code <= stretchy_underparen) || code == stretchy_horizontal_line ||
         code == stretchy_horizontal_double_line || code == stretchy_lbbracket || code == stretchy_rbbracket ||
         code == stretchy_cross || (code >= stretchy_lopenbracket && code <= stretchy_oint_arrow_l) ||
         code == stretchy_horizontal_triple_line || (code >= stretchy_newer_first && code <= stretchy_newer_last);
}

// A record that is already there is kept when the code changes; one is added only if the node has
// none and the new code needs it. A null node is skipped, which lets callers pass a missing second
// delimiter.
void set_delimiter_code(ceq* delimiter, std::int32_t code) {
  if (delimiter == nullptr) return;
  delimiter->subtype = static_cast<std::uint32_t>(code);
  if (delimiter->info() == nullptr && code_has_stretch_record(code)) {
    delimiter->set_info(std::make_unique<cinfo_stretch>());
  }
}

// A new delimiter always keeps a size record, whatever its code.
ceq_ptr make_delimiter(std::int32_t code, const ceq* like) {
  ceq_ptr node(ceq::create(kind_stretchy, static_cast<std::uint32_t>(code), 0));
  node->set_info(std::make_unique<cinfo_stretch>());
  // Size and colour come from the delimiter already present, so that both sides of the fence
  // match.
  node->level = like->size_index();
  node->set_color(like->color());
  return node;
}

struct fence_codes {
  std::uint32_t id = 0;
  std::int32_t left = no_delimiter;
  std::int32_t right = no_delimiter;
};

// The first child is the content slot and the delimiters follow it. A one-sided fence has a single
// delimiter in second place whichever side it stands for, so the template id decides whether its
// code is reported as left or right.
fence_codes codes_of(const ceq* fence) {
  const ceq* const first = fence->child != nullptr ? fence->child->next : nullptr;
  const ceq* const second = first != nullptr ? first->next : nullptr;
  const auto code = [](const ceq* n) { return n != nullptr ? static_cast<std::int32_t>(n->subtype) : no_delimiter; };
  if (fence->subtype == template_left) return {template_left, code(first), no_delimiter};
  if (fence->subtype == template_right) return {template_right, no_delimiter, code(first)};
  return {template_left_right, code(first), code(second)};
}

}  // namespace

caction_change_fence_type::caction_change_fence_type(ceqn_editor* editor)
    : ceqn_action(editor, type_id, true), editor_(*editor) {}

bool caction_change_fence_type::execute(std::int32_t left, std::int32_t right) {
  if (state != action_new) return false;
  selection_ = selection_of(editor_);
  editor_.has_selection = 0;
  ceq* const fence = ceq_find_template_up(caret_start(editor_), fence_ids);
  if (fence == nullptr || fence->child == nullptr || fence->child->next == nullptr) return false;
  template_ = fence;
  // With both sides set to none, the fence goes and its content stays in the line.
  if (left == no_delimiter && right == no_delimiter) {
    removed_ = true;
    if (!remove_fence()) return false;
    finish(action_done);
    return true;
  }
  const fence_codes now = codes_of(fence);
  // A one-sided fence has no node for the second delimiter, so one is made here and left in
  // detached_right_, where swap_delimiters picks it up.
  if (left != no_delimiter && right != no_delimiter && now.id != template_left_right) {
    detached_right_ = make_delimiter(right, fence->child->next);
  }
  // The other_ fields first carry the wanted state. With left 5 and right -1 the id becomes
  // template_left; with -1 and 6 it becomes template_right; with 5 and 6 it is
  // template_left_right.
  other_id_ = left == no_delimiter ? template_right : right == no_delimiter ? template_left : template_left_right;
  other_left_ = left;
  other_right_ = right;
  swap_delimiters();
  finish(action_done);
  return true;
}

// Puts the state held in the other_ fields into the tree and stores the previous one there, so
// calling it again reverses it. Going from 5 and 6 to left only detaches the second node; the next
// call inserts that same node and sets 5 and 6 again.
void caction_change_fence_type::swap_delimiters() {
  // Must be read before any node is recoded or detached, since this is what the opposite step will
  // restore.
  const fence_codes now = codes_of(template_);
  ceq* const first = template_->child->next;
  if (other_id_ == template_left_right) {
    if (first->next == nullptr && detached_right_ != nullptr) {
      ceq_insert_after(first, std::move(detached_right_));
    }
    set_delimiter_code(first, other_left_);
    set_delimiter_code(first->next, other_right_);
  } else {
    if (first->next != nullptr) {
      detached_right_ = ceq_detach(first->next);
    }
    // The delimiter that remains is the first node, even for a right-only fence. Turning 5 and 6
    // into right only therefore gives the first node code 6, while the second is detached.
    set_delimiter_code(first, other_id_ == template_left ? other_left_ : other_right_);
  }
  template_->subtype = other_id_;
  other_id_ = now.id;
  other_left_ = now.left;
  other_right_ = now.right;
}

// Copies the slot's content rather than moving it, so the removed fence keeps its own content and
// can go back complete. If a copy fails, the tree has not been touched yet and the copies made so
// far are released.
bool caction_change_fence_type::remove_fence() {
  ceq* const slot = template_->child;
  ceq_ptr copies;
  ceq* tail = nullptr;
  for (const ceq* n = slot->child; n != nullptr; n = n->next) {
    ceq_ptr copy = editor_.clone_node(n);
    if (copy == nullptr) return false;
    // Taken before the owning pointer is moved from, as the node is needed as the tail for the
    // next copy.
    ceq* const linked = copy.get();
    if (tail == nullptr) {
      copies = std::move(copy);
    } else {
      ceq_insert_after(tail, std::move(copy));
    }
    tail = linked;
  }
  held_content_ = std::move(copies);
  // Plain pointers to both ends of the copies, needed by undo to cut them out again once the tree
  // owns them. Both are null when the slot is empty.
  moved_first_ = held_content_.get();
  moved_last_ = tail;
  // The fence's place is noted while it is still linked; prev_ is null when it comes first in its
  // parent.
  prev_ = template_->prev;
  parent_ = template_->parent;
  take_fence_out();
  return true;
}

void caction_change_fence_type::take_fence_out() {
  held_template_ = ceq_detach(template_);
  link_children_after(parent_, prev_, std::move(held_content_));
  editor_.caret_box = parent_;
  // The caret goes behind the last copied node, or to where the fence stood if the slot was empty.
  editor_.caret_node = moved_last_ != nullptr ? moved_last_ : prev_;
}

void caction_change_fence_type::put_fence_back() {
  // The copies leave first so that the fence returns directly after prev_. They go back into
  // held_content_, which take_fence_out needs on redo.
  if (moved_first_ != nullptr) held_content_ = detach_chain(parent_, moved_first_, moved_last_);
  link_children_after(parent_, prev_, std::move(held_template_));
}

// Ends execute, undo and redo alike. The tree's flags are reset before relayout, and the caret
// rectangles are updated after it because they need the new positions.
void caction_change_fence_type::finish(std::int32_t next_state) {
  reset_tree_layout(editor_);
  editor_.mark_changed();
  editor_.relayout(editor_.root());
  editor_.update_caret_rects();
  state = next_state;
}

bool caction_change_fence_type::undo() {
  if (template_ == nullptr) return false;
  // The restored caret may lie inside a removed fence; the steps below bring that fence back
  // before finish updates the caret.
  put_selection(editor_, selection_);
  if (removed_) {
    put_fence_back();
  } else {
    swap_delimiters();
  }
  finish(action_undone);
  return true;
}

bool caction_change_fence_type::redo() {
  if (template_ == nullptr) return false;
  // For a removal this caret is only temporary: take_fence_out sets a new one in the parent, since
  // the kept one may lie inside the fence being detached.
  put_selection(editor_, selection_);
  if (removed_) {
    take_fence_out();
  } else {
    swap_delimiters();
  }
  finish(action_done);
  return true;
}

// ---- entry points


bool ceqn_editor::set_template_alignment(std::int32_t value) { return run_recorded_command<caction_root_align>(*this, value); }

// The entry points only choose the command and pass their arguments on; the target is looked up
// and checked in that command's execute.
bool ceqn_editor::set_script_alignment(std::int32_t first, std::int32_t third) {
  return run_recorded_command<caction_scriptbox_align>(*this, first, third);
}

bool ceqn_editor::set_largeop_alignment(std::int32_t value) {
  return run_recorded_command<caction_largeop_align>(*this, value);
}

bool ceqn_editor::set_fence_alignment(std::int32_t value) { return run_recorded_command<caction_fence_align>(*this, value); }

bool ceqn_editor::set_fence_height(ceq* fence, std::int32_t level) {
  return run_recorded_command<caction_fence_height>(*this, fence, level);
}

bool ceqn_editor::change_fence_type(std::int32_t left, std::int32_t right) {
  return run_recorded_command<caction_change_fence_type>(*this, left, right);
}

bool ceqn_editor::change_frame_type(std::int32_t frame_style) {
  return run_recorded_command<caction_change_frame_type>(*this, frame_style);
}

bool ceqn_editor::change_integral_height() { return run_recorded_command<caction_change_variable_integral>(*this); }

bool ceqn_editor::change_limit_position() { return run_recorded_command<caction_change_limit_position>(*this); }

bool ceqn_editor::set_line_spacing(std::int32_t unit_1, float value_1, std::int32_t unit_2, float value_2) {
  return run_recorded_command<caction_line_spacing>(*this, unit_1, value_1, unit_2, value_2);
}

bool ceqn_editor::set_box_line(ceq* box, std::int32_t line_type) {
  // Stops here without starting a command, as there is no box to change.
  if (box == nullptr) return false;
  return run_recorded_command<caction_boxunderline>(*this, box, line_type);
}
