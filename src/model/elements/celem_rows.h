#pragma once

#include <cstdint>
#include <vector>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class cinfo_multibox;

// Rows: the box of a slot, the multi-line box and the row box.

// A run of content laid out on one baseline: the equation's top box, every slot, every line of a
// multi-line box. Without children it is the empty placeholder the user types into.
class celem_box : public ceqn_element {
 public:
  // A new box node with a fresh info record.
  static ceq_ptr create(std::uint32_t subtype, std::uint32_t level);
  // Reads a "\B" element whose command word is already taken; throws 2 on bad syntax and frees
  // what it built before any throw.
  static ceq_ptr read_box(ceqn_import_mgr& reader, std::uint32_t subtype, std::uint32_t level);
  // Places every child of a box with children afresh, as a full layout of the row does.
  static void place_row(ceqn& eqn, ceq* node);
  // From the left edge of the child's box to the left edge of the next child's box.
  static std::int32_t advance(ceqn& eqn, const ceq* child);
  // The advance of a left node before a right one (null: the last of its row).
  static std::int32_t pair_advance(ceqn& eqn, const ceq* left, const ceq* right);
  // Fills a box with children in its background colour, before its children are drawn.
  static void draw_background(platform::canvas& dc, ceqn& eqn, const ceq* node);

  void layout(ceqn& eqn, ceq* node) const override;
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "\B" met as a content element: a box of subtype 0.
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// Lines stacked one below the other, lined up by an alignment code (the first value).
class celem_multibox : public ceqn_element {
 public:
  static ceq_ptr create(std::int32_t first, std::int32_t second);
  // Lines up the children of a multi-line box or of a matrix column by an alignment code.
  static void align_lines(ceqn& eqn, ceq* node, std::int32_t code);
  // Lines up the given lines of a box only, as the whole box where each line stands alone.
  static void align_lines(ceqn& eqn, const std::vector<ceq*>& lines, std::int32_t code);
  // Whether lined up by the code each line's place is its own, whatever the others hold.
  static bool aligns_each_line_alone(std::int32_t code, bool any_marks);
  // The record of where the box's layout stacked its lines, while that layout is current: null
  // for a box changed since, or a copy that took the box's flags and starts without the record.
  static const cinfo_multibox* current_record(const ceq* node);
  // Whether a line of the box has a rule below it: the count the layout keeps, else the flags.
  static bool has_ruled_lines(const ceq* node);
  // Records an edit in a line of the box, for the next layout to start at the first line edited.
  static void note_changed_line(ceq* node, ceq* line);
  // The first line edited since the box's layout, when every edit was recorded in a line that the
  // layout stacked, the lines before it stand as stacked and each line is lined up alone; else
  // null, and the layout walks them all.
  static ceq* first_changed_line(const ceq* node);

  void layout(ceqn& eqn, ceq* node) const override;
  void set_size_level(ceq* node, std::uint32_t level) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  // The rule lines between lines that ask for them; the painter draws the lines themselves.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// One column of a matrix: its cells are laid out and lined up by the matrix.
class celem_rowbox : public ceqn_element {
 public:
  static ceq_ptr create(std::int32_t first, std::int32_t second);

  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

extern const celem_box celem_box_behaviour;
extern const celem_multibox celem_multibox_behaviour;
extern const celem_rowbox celem_rowbox_behaviour;
