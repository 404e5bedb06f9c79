#pragma once

#include <cstdint>
#include <memory>

#include "core/mypoint.h"
#include "core/myrect.h"
#include "core/mystring.h"
#include "model/ceq.h"
#include "model/ceqn.h"
#include "platform/canvas_region.h"

struct ceqn_node_range;
struct ceqn_selection_copy;

// The editing object of one document: an equation with a caret, a selection, the view state the
// painter shares with it and the current format the next inserted element takes.
//
// Positions are (box, node) pairs: the box is a row box (kind 1) or multi-line box, the node the
// child immediately left of the position, null at the start of the box.
class ceqn_editor : public ceqn {
 public:
  // An editor holding an empty equation: one empty root box with the caret in it, view rate 400.
  ceqn_editor();
  ~ceqn_editor() override;

  // Current point size: the size, or the old size plus the size when relative; a result not
  // above 0 keeps the old size.
  void set_current_size(float size, bool relative);
  // Sets the view rate (percent), marks the whole tree for a full layout, lays it out again and
  // refreshes the caret.
  void set_view_rate(std::uint32_t percent);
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
  // Stores the view rectangle at the last paint.
  void set_last_view_rect(const myrect& rect) { last_view_rect = rect; }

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
  ceq* clone_node(const ceq* node) const;
  // Fills the record with deep copies of the selection; false without a selection or when a
  // copy fails (nothing is then kept).
  bool save_selection(ceqn_selection_copy& copy) const;
  // Frees the copies the record still holds.
  void free_selection_copy(ceqn_selection_copy& copy) const;

  // The missing-font check of the first construction in the process.
  void check_missing_fonts();

  ceq* caret_box = nullptr;
  ceq* caret_node = nullptr;
  ceq* anchor_box = nullptr;
  ceq* anchor_node = nullptr;
  ceq* sel_anchor_box = nullptr;
  ceq* sel_end_box = nullptr;
  ceq* sel_anchor_node = nullptr;
  ceq* sel_end_node = nullptr;
  // The screen region last inverted to show the selection; made and dropped by the painter.
  std::unique_ptr<platform::canvas_region> selection_region;
  myrect caret_box_rect;     // absolute layout rectangle of caret_box
  myrect caret_extent_rect;  // extent of caret_box, relative to its top-left corner
  std::int32_t caret_x = 0;  // caret x inside caret_box
  std::int32_t goal_x = 0;   // absolute column that Up and Down keep
  mypoint scroll;            // view scroll offset in layout units
  mypoint painted_scroll;    // scroll offset at the last paint
  std::uint8_t caret_shown = 1;
  std::uint8_t caret_drawn = 0;
  std::uint8_t has_selection = 0;
  std::uint8_t selection_drawn = 0;
  std::uint8_t extending = 0;
  std::uint8_t format_stale = 0;
  std::uint8_t keyboard_extending = 0;
  std::uint8_t modified = 0;
  std::uint8_t container_stale = 0;
  // Marks of spaces, struts, fills and alignment marks are drawn only while set; printing and
  // pictures clear it for their duration.
  std::uint8_t show_controls = 1;
  std::uint8_t show_empty_slots = 1;
  std::int32_t tab_state = 0;  // 0 none, 1 after Tab, 2 after Shift+Tab
  std::int32_t prefix_state = 0;
  std::int32_t palette_key_state = 0;
  std::int32_t show_width_margin = 0;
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
  std::int32_t size_unit = 2;  // cunit unit code in which point sizes are shown
  ceq* tab_start_box = nullptr;
  ceq* tab_template = nullptr;
  // The view's client rectangle (0, 0, width, height), and the view rectangle and view rate of
  // the last paint, kept by the painter.
  myrect view_rect;
  myrect last_view_rect;
  std::uint32_t last_view_rate = 0;
};

// Turns off both show switches of an editor for its own lifetime (printing, pictures) and
// restores them afterwards.
class hide_controls_scope {
 public:
  explicit hide_controls_scope(ceqn_editor& editor);
  ~hide_controls_scope();
  hide_controls_scope(const hide_controls_scope&) = delete;
  hide_controls_scope& operator=(const hide_controls_scope&) = delete;

 private:
  ceqn_editor& editor_;
  std::uint8_t show_controls_;
  std::uint8_t show_empty_slots_;
};
