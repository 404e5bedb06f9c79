#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/mypool.h"
#include "core/myrect.h"
#include "model/tree/ceq_free.h"
#include "model/settings/cunit.h"

class ceq;

// Base of the per-kind records a node owns, and of the editor's undo records.
class ceq_info : public mypool_object {
 public:
  virtual ~ceq_info() = default;
  // The record a copy of the node gets: the values a copy keeps, without the nodes the record
  // owns or links (the node copy makes those). Null for the editor's undo records, which no node
  // carries.
  virtual std::unique_ptr<ceq_info> clone() const { return nullptr; }
};

class cinfo_accent final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;
  void copy_from(const cinfo_accent* other);

  std::int32_t type = 0;
};

// Template alignment values; what each one means belongs to the template.
class cinfo_align final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;
  void copy_from(const cinfo_align* other);

  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
};

// What the last lining up of the lines (or matrix cells) a row stands in did to its children:
// nothing, so they stand where the row's own layout put them; moved the run after each alignment
// mark as a whole; or moved them otherwise.
enum class row_alignment_moves : std::uint8_t { none, mark_runs, other };

class cinfo_box final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;
  // Copies both line spacings, how the copied children were moved and their alignment marks;
  // the first changed child belongs to the original row.
  void copy_from(const cinfo_box* other);

  ceq* first_changed = nullptr;  // first child of the row to lay out again; null: the whole row
  cunit line_space_1;
  cunit line_space_2;
  row_alignment_moves aligned = row_alignment_moves::none;
  // Alignment marks among the children, counted by the row's layout: lining up many lines need
  // not walk the children of those without one.
  std::int32_t align_marks = 0;
};

class cinfo_boxstyle final : public ceq_info {
 public:
  explicit cinfo_boxstyle(std::int32_t box_style = 0) : style(box_style) {}
  std::unique_ptr<ceq_info> clone() const override;

  std::int32_t style = 0;
};

// Accent positions of a char.
inline constexpr int accent_left = 0;
inline constexpr int accent_right = 1;
inline constexpr int accent_above = 2;
inline constexpr int accent_reserved = 3;
inline constexpr int accent_overlay = 4;
inline constexpr int accent_position_count = 5;

class cinfo_char final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;

  // The two integers side by side keep the record at 64 bytes: every char of a document has one.
  std::int32_t function_index = 0;  // -1 outside a function name
  // Set by the layout of a char with accents: its glyph's baseline below the top of its box,
  // which the accents' ink no longer tells.
  std::int32_t glyph_baseline = 0;
  std::array<ceq*, accent_position_count> accents{};  // head of each position's sibling chain
  ceq* first_attached = nullptr;  // attach-order chain through ceq::next_accent
};
static_assert(sizeof(cinfo_char) <= 64);

class cinfo_largeop final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;
  void copy_from(const cinfo_largeop* other);

  std::int32_t code = 0;  // symbol code or sign type
  std::int32_t variant = 0;  // variant or count
};

// A run of ruled cells along a row or column and its line; the record owns the line.
struct cinfo_matrix_run {
  std::int32_t first = 0;
  std::int32_t last = 0;
  ceq_ptr node;
};

// A rule line of a matrix and the span of cells it runs along; the record owns the line.
struct cinfo_matrix_rule {
  std::int32_t first = 0;
  std::int32_t last = 0;
  ceq_ptr node;
  std::int32_t style = 0;  // the line style the matrix dialog chose, kept for the next change
  // The runs after the first along the same row or column (a row ruled under columns 0-1 and
  // 3-4), in the order they were added.
  std::vector<cinfo_matrix_run> more;
};

class cinfo_matrix final : public ceq_info {
 public:
  static constexpr int rule_count = 32;

  std::unique_ptr<ceq_info> clone() const override;

  // Entries at 32 or above are ignored when stored (the line is freed) and read as empty.
  // Storing an entry frees the lines it held.
  const cinfo_matrix_rule& get_hline(int i) const;
  const cinfo_matrix_rule& get_vline(int i) const;
  void set_hline(int i, std::int32_t first, std::int32_t last, ceq_ptr node);
  void set_vline(int i, std::int32_t first, std::int32_t last, ceq_ptr node);
  ceq* hline_node(int i) const;
  ceq* vline_node(int i) const;
  // Adds a run with its line to entry i: the first fills the entry, later ones become its further
  // runs. False, freeing the line, when i is outside the table or the entry holds a run per cell.
  bool add_run(bool horizontal, int i, std::int32_t first, std::int32_t last, ceq_ptr node);
  // Calls visit(horizontal, index, first, last, line) for every run that holds a line.
  template <class Visit>
  void for_each_run(Visit&& visit) const {
    for (const bool horizontal : {true, false}) {
      for (int i = 0; i < rule_count; ++i) {
        const cinfo_matrix_rule& rule = (horizontal ? hlines : vlines)[static_cast<std::size_t>(i)];
        if (rule.node != nullptr) visit(horizontal, i, rule.first, rule.last, rule.node.get());
        for (const cinfo_matrix_run& run : rule.more) {
          if (run.node != nullptr) visit(horizontal, i, run.first, run.last, run.node.get());
        }
      }
    }
  }

  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::int32_t row_align = 0;
  std::int32_t column_align = 0;
  std::uint8_t same_width = 0;
  std::uint8_t second_flag = 0;
  std::array<cinfo_matrix_rule, rule_count> hlines{};
  std::array<cinfo_matrix_rule, rule_count> vlines{};
};

// Where the last layout of a multi-line box stacked its lines, so that the next one restacks from
// the first line that changed and stops where the lines below stand as they stood. A line is
// matched by its place in the list, its node and the box and baseline the stacking gave it.
struct stacked_line {
  ceq* line = nullptr;
  std::int32_t next_y = 0;  // the stacking's baseline as it left the line, for the next one
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t baseline = 0;
  myrect reach;  // what the line adds to the box's extent (ceq_extent_part)
  bool marked = false;  // the line has alignment marks
  bool in_order = true;  // top and bottom not above the previous line's
  bool ruled = false;  // a rule runs below the line
};

// What every line's place depends on besides the lines above it.
struct stacking_settings {
  friend bool operator==(const stacking_settings&, const stacking_settings&) = default;

  std::int32_t code = 0;  // the alignment code
  std::int32_t spacing = 0;
  std::int32_t min_gap = 0;
  float level_points = 0.0f;
  std::uint32_t view_rate = 0;
};

class cinfo_multibox final : public ceq_info {
 public:
  static constexpr int line_count = 32;

  cinfo_multibox() = default;
  cinfo_multibox(std::int32_t first_value, std::int32_t second_value)
      : first(first_value), second(second_value) {}
  std::unique_ptr<ceq_info> clone() const override;
  void copy_from(const cinfo_multibox* other);

  std::int32_t first = 0;
  std::int32_t second = 0;
  std::array<std::int32_t, line_count> line_aligns{};
  // The layout's own: a copy of the node starts without them.
  stacking_settings stacked_with;
  std::vector<stacked_line> stacked;
  // Lines whose in_order is false: none, and the stacked record is sorted by top and by bottom.
  std::size_t lines_out_of_order = 0;
  // Over the stacked record: the union of the lines' reaches, the lowest line bottom and the lines
  // ruled below, so that a line laid out again changes the box's size without a walk of them all.
  myrect lines_reach;
  std::int32_t lines_bottom = 0;
  std::size_t ruled_lines = 0;
  // The lines [moved_from, moved_to) of the stacked record were laid out, aligned or restacked
  // since the painter last took them; all of them when the list of lines changed. The painter
  // reads the lines beyond only where they meet the view.
  std::size_t moved_from = 0;
  std::size_t moved_to = 0;
  // Lines with marks in the stacked record.
  std::size_t marked_lines = 0;
  // Edits since the layout, as invalidate records them: none before the line at index
  // first_changed_at of the stacked record. Null for a box whose edited lines are not known, which
  // the layout then walks whole; lines_unknown once an edit was met in a line the record lacks or
  // a line was taken out.
  ceq* first_changed_line = nullptr;
  std::size_t first_changed_at = 0;
  bool lines_unknown = false;

  bool stacked_in_order() const { return lines_out_of_order == 0; }
  void note_moved(std::size_t from, std::size_t to);
  void take_moved() { moved_from = moved_to = 0; }
};

class cinfo_phantom final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;

  ceq_ptr content;
};

class cinfo_stretch final : public ceq_info {
 public:
  std::unique_ptr<ceq_info> clone() const override;
  void copy_from(const cinfo_stretch* other);

  std::uint8_t flag = 0;
  std::int32_t value = 0;
};
