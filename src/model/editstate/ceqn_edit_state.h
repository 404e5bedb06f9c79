#pragma once

#include <cstdint>
#include <functional>

#include "core/myrect.h"
#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"

struct ceqn_node_range;
struct ceqn_selection_copy;

// Characters, accents, stretchy symbols, large operators, wide symbols and integral signs.
bool is_text_element(const ceq* node);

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
  // When format_stale is set: without a selection, takes the current format from the element at
  // the caret (the node left of it, else the first child of its box, else the box); with one,
  // takes each value the selection shares and marks it in format_valid, and stays stale.
  void update_format_state();
  // Drops the selection: clears the four selection fields, the anchor and has_selection.
  void clear_selection();
  // Records a change of the document: modified, container_stale and format_stale are set.
  void mark_changed();
  // The common end of a command that changed the tree: the change recorded, what was invalidated
  // laid out again, the current format, the caret rectangles and the goal column refreshed.
  void refresh_after_change();

  // The selection with its ends in document order; false without a normalised fixed end.
  bool selection_range(ceqn_node_range& range) const;
  // After the caret moved with Shift held: the moving end goes to the caret and the anchor is
  // raised to the caret box's level (or to the lines of its multi-line box) as the fixed end; a
  // selection whose ends meet is dropped.
  void update_selection();

  // The one value the selected elements share: true with the value, false without a selection
  // or when values differ. Font, size, face and style count text elements only (any other
  // element makes the answer false); size level and colour count every element. A template
  // part selected whole answers its own value.
  bool selection_font_name(mystring& name) const;
  bool selection_point_size(float& size) const;
  bool selection_face(std::int32_t& bits) const;
  bool selection_style(std::int32_t& style) const;
  bool selection_size_level(std::int32_t& level) const;
  bool selection_color(std::int32_t& color) const;
  // The horizontal or vertical alignment shared by every multi-line box and matrix inside the
  // selected elements; `found` tells whether there was any.
  bool selection_align(bool& found, std::int32_t& value) const;
  bool selection_valign(bool& found, std::int32_t& value) const;
  // The alignment of the multi-line box or matrix around the caret; false with a selection or
  // when there is none.
  bool caret_align(std::int32_t& value) const;
  bool caret_valign(std::int32_t& value) const;
  // Gives every selected element the size level of the box that holds it, marks it for layout
  // and restyles it; answers the node the equation was invalidated from (null without a
  // selection).
  ceq* normalize_selection_size();
  // Runs a setter on each selected element with the box that holds it (for a selected template
  // or char part, the box around its holder; a whole box or multi-line box is its own holder),
  // then marks, restyles and invalidates what holds the selection; answers the node the
  // equation was invalidated from (null without a selection).
  using selection_setter = std::function<void(ceq* node, const ceq* holder)>;
  ceq* apply_to_selection(const selection_setter& set);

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
  // Exchanges the data of two nodes (not their subtype and links); true when both had an info
  // record, which are then exchanged too.
  bool swap_node_fields(ceq* a, ceq* b) const;
  // swap_node_fields over two subtrees of one shape, accents and phantom contents included;
  // false at the first mismatch (what was exchanged stays exchanged).
  bool swap_subtree_fields(ceq* a, ceq* b) const;
  // Exchanges the saved nodes with their copies, so that running it twice gives the first state
  // back; marks and restyles the changed box. False without a selection.
  bool restore_selection_copy(ceqn_selection_copy& copy);
  // Puts a box's children, or a multi-line box's lines, at the caret; the range names what went
  // in and the caret stands after it. False, changing nothing, with a selection, without a caret
  // box or for an empty source.
  bool insert_subtree_at_caret(ceq_ptr source, ceqn_node_range& range);
  // Puts a node in another's place (the root too) and hands the old node over, unlinked. Null
  // unless both exist and are of one kind; the new node is then freed.
  ceq_ptr replace_node(ceq* old_node, ceq_ptr new_node);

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

 private:
  // The current format of a selection: each value it shares, marked valid.
  void update_selection_format();
};
