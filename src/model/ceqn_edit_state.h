#pragma once

#include <cstdint>

#include "core/myrect.h"
#include "core/mystring.h"
#include "model/ceq.h"
#include "model/ceqn.h"

struct ceqn_node_range;
struct ceqn_selection_copy;

// An equation with the caret, the selection and the current format: the state that the tree's
// mutation primitives (inserts at the caret, block delete, node copies) read and write. The
// editor builds its commands, caret movement and painter on top of it.
//
// Positions are (box, node) pairs: the box is a row box (kind 1) or multi-line box, the node the
// child immediately left of the position, null at the start of the box.
class ceqn_edit_state : public ceqn {
 public:
  // Takes the current format from a node: its font, face bits, point size, size level, style,
  // colour and explicit-attribute bits; format_stale is cleared.
  void take_format_from(const ceq* node);
  // Puts the caret after a node of a box (null: at the start of the box) and computes the caret
  // rectangles, caret_x and goal_x; the selection is dropped.
  void set_caret(ceq* box, ceq* node);
  // Recomputes caret_box_rect, caret_extent_rect and caret_x from the current caret position.
  void update_caret_rects();
  // The column that Up and Down keep: the caret's absolute x.
  void update_caret_goal_x();
  // Without a selection, takes the current format from the element at the caret (the node left
  // of it, else the first child of its box, else the box) when format_stale is set. A
  // selection's format is left stale.
  void update_format_state();
  // Drops the selection: clears the four selection fields, the anchor and has_selection.
  void clear_selection();
  // Records a change of the document: modified, container_stale and format_stale are set.
  void mark_changed();

  // The selection with its ends in document order; false without a normalised fixed end.
  bool selection_range(ceqn_node_range& range) const;
  // Gives every selected element the size level of the box that holds it, marks it for layout
  // and restyles it; answers the node the equation was invalidated from (null without a
  // selection).
  ceq* normalize_selection_size();

  // Copies the data of one node into another and gives the target its own info record; false
  // for a missing node or when a record cannot be made.
  bool copy_node_fields(const ceq* source, ceq* target) const;
  // A deep copy of a node with its subtree, accents, phantom content and matrix rules, unlinked;
  // null for a null node or when memory runs out.
  ceq_ptr clone_node(const ceq* node) const;
  // Fills the record with deep copies of the selection; false without a selection or when a
  // copy fails (nothing is then kept).
  bool save_selection(ceqn_selection_copy& copy) const;
  // Frees the copies the record still holds.
  void free_selection_copy(ceqn_selection_copy& copy) const;

  ceq* caret_box = nullptr;
  ceq* caret_node = nullptr;
  ceq* anchor_box = nullptr;
  ceq* anchor_node = nullptr;
  ceq* sel_anchor_box = nullptr;
  ceq* sel_end_box = nullptr;
  ceq* sel_anchor_node = nullptr;
  ceq* sel_end_node = nullptr;
  myrect caret_box_rect;     // absolute layout rectangle of caret_box
  myrect caret_extent_rect;  // extent of caret_box, relative to its top-left corner
  std::int32_t caret_x = 0;  // caret x inside caret_box
  std::int32_t goal_x = 0;   // absolute column that Up and Down keep
  std::uint8_t has_selection = 0;
  std::uint8_t extending = 0;
  std::uint8_t format_stale = 0;
  std::uint8_t keyboard_extending = 0;
  std::uint8_t modified = 0;
  std::uint8_t container_stale = 0;
  mystring format_font;
  std::int32_t format_face = 0;  // 1 bold, 2 italic
  float format_point_size = 0.0f;
  std::int32_t format_size_level = 0;
  std::int32_t format_style = 0;
  std::int32_t format_align = 0;
  std::int32_t format_valign = 0;
  std::int32_t format_color = 0;
  std::int32_t format_attributes = 0;  // the caret element's flags masked with 0x1087E
  std::int32_t format_valid = 0;
};
