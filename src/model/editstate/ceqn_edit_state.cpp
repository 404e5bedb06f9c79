/*
 * Keeps the caret, selection and current format in step with the tree. Commands change the tree
 * and caret first, then call refresh_after_change, which derives the rest from them.
 */
#include "model/editstate/ceqn_edit_state.h"

#include "core/myfont.h"
#include "model/elements/geometry_rects.h"

namespace {

constexpr std::uint32_t mask_format_attributes = 0x1087E;

}  // namespace

void ceqn_edit_state::take_format_from(const ceq* node) {
  // Cleared even for a null node, which leaves the previous format standing as current.
  format_stale = 0;
  if (node == nullptr) return;
  myfont font;
  node_font(node, font);
  format_font = font.face;
  format_face = node_font_style(node);
  format_point_size = static_cast<float>(node_point_size(node));
  format_size_level = static_cast<std::int32_t>(node->size_index());
  format_style = static_cast<std::int32_t>(node->style);
  format_color = static_cast<std::int32_t>(node->color());
  format_attributes = static_cast<std::int32_t>(node->flags & mask_format_attributes);
}

void ceqn_edit_state::set_caret(ceq* box, ceq* node) {
  caret_box = box;
  caret_node = node;
  clear_selection();
  update_caret_rects();
  update_caret_goal_x();
}

void ceqn_edit_state::update_caret_rects() {
  caret_box_rect = myrect();
  caret_extent_rect = myrect();
  absolute_rects(caret_box, caret_box_rect, caret_extent_rect);
  caret_x = caret_node == nullptr ? 0 : caret_node->box.right;
}

// Needs fresh caret rectangles: a box left of 120 and a caret_x of 35 give column 155.
void ceqn_edit_state::update_caret_goal_x() { goal_x = caret_box_rect.left + caret_x; }

void ceqn_edit_state::clear_selection() {
  anchor_box = nullptr;
  anchor_node = nullptr;
  sel_anchor_box = nullptr;
  sel_end_box = nullptr;
  sel_anchor_node = nullptr;
  sel_end_node = nullptr;
  has_selection = 0;
}

void ceqn_edit_state::mark_changed() {
  modified = 1;
  container_stale = 1;
  format_stale = 1;
}

// The order matters: mark_changed sets format_stale, without which update_format_state takes
// nothing, and the caret rectangles are read only after layout has placed the boxes.
void ceqn_edit_state::refresh_after_change() {
  mark_changed();
  update_layout(root());
  update_format_state();
  update_caret_rects();
  update_caret_goal_x();
}
