#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/myrect.h"

// The clips palette's grid without a window: the clips in palette order, the selection, the
// scroll row and the drop marker, with the geometry of its cells (pixels, client coordinates).
// Cells are 114 x 104 at a pitch of 115 x 105 from (11, 11); a cell shows its thumbnail at
// (+2, +2) and its name in a 98 x 17 box at (+8, +85).
class clip_grid {
 public:
  struct clip {
    std::string name;
    std::string text;  // own text, as the clip file holds it
  };

  static constexpr int pitch_x = 115;
  static constexpr int pitch_y = 105;
  static constexpr int thumbnail_width = 110;
  static constexpr int thumbnail_height = 85;
  static constexpr int name_width = 98;
  static constexpr int scroll_band = 30;

  static myrect cell_rect(int row, int column);
  static myrect name_box(const myrect& cell);
  // Whole or partly visible rows, and whole columns, of a client area.
  static int rows_for(int height);
  static int columns_for(int width);
  // The floating width that snaps a requested width to whole columns (from 95 up), else unchanged.
  static int snapped_float_width(int requested, int current);

  // Lays the cells out for a client size and clamps the first visible row; nothing for an empty area.
  void layout(int width, int height);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Lines of clips: ceil(count / columns).
  int lines() const;
  int first_row() const { return first_row_; }
  int first_index() const { return first_row_ * columns_; }
  std::size_t visible_cells() const { return static_cast<std::size_t>(rows_ * columns_); }

  // The clip under a point, among the visible ones.
  std::optional<std::size_t> hit_test(int x, int y) const;
  // The cell of a visible clip.
  std::optional<myrect> cell_of(std::size_t index) const;

  const std::vector<clip>& clips() const { return clips_; }
  std::size_t count() const { return clips_.size(); }
  std::optional<std::size_t> selected() const { return selected_; }
  const clip* selected_clip() const { return selected_ ? &clips_[*selected_] : nullptr; }
  // Whether the selection is one that the commands act on (not scrolled above the grid).
  bool selection_usable() const;

  // Adds a clip before the clip under a drop point, or at the end, and selects it.
  std::size_t add(clip item, std::optional<std::pair<int, int>> drop_point);
  // Moves clip `from` to where a drop point puts it (before the clip under it, else last).
  void move(std::size_t from, int x, int y);
  void remove(std::size_t index);
  void rename(std::size_t index, std::string name);
  void clear();
  void sort(bool descending);
  bool descending() const { return descending_; }

  // Selects a clip, scrolling so that it stands on a fully visible row.
  void select(std::size_t index);
  void select_last();
  void set_selection(std::optional<std::size_t> index) { selected_ = index; }
  // Scrolls rows up (positive) or down; the next layout clamps.
  void scroll_lines(int lines) { first_row_ -= lines; }
  void set_first_row(int row) { first_row_ = row; }

  // The drop marker: the index before which a drop lands (count: after the last clip).
  void show_marker_at(int x, int y);
  std::optional<std::size_t> marker() const { return marker_; }
  void clear_marker() { marker_.reset(); }

  // Which band of the client area a drag point lies in: -1 the top (scroll up), 1 the bottom, 0 none.
  int scroll_band_at(int y) const;

 private:
  std::vector<clip> clips_;
  std::optional<std::size_t> selected_;
  std::optional<std::size_t> marker_;
  int first_row_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  int height_ = 0;
  bool descending_ = false;
};

// The count label: "%4d " then "clip" for 0 or 1, else "clips".
std::string clip_count_text(std::size_t count);
// The sort label.
std::string_view clip_sort_text(bool descending);

// The name as drawn in a box of the given width: whole when it fits, else the longest start
// that fits with "..." after it; empty when not even one character does.
std::string fit_clip_name(std::string_view name, int width, const std::function<int(std::string_view)>& measure);

// Where a laid-out equation of the given extent (pixels) goes in a thumbnail: fitted into 86 x 61
// at (12, 12), scaled down when it is larger.
struct thumbnail_place {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
thumbnail_place fit_thumbnail(int left, int top, int right, int bottom);
