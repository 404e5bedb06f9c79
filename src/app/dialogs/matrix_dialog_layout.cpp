/*
 * Computes where the cells and line strips of the matrix picture lie, loads the dialog's settings
 * from a matrix node, and turns mouse events into changes of the row and column lines. The editor
 * keeps no layout: every press and drag step computes it again from the current counts, so it
 * follows a change of size. A left press finds a strip, then either clears its line or starts a
 * new one whose far end the following moves drag until the button is released. Drawn ends may be
 * in either order or past the last cell; runs_within is the place that orders and cuts them.
 */
#include "app/dialogs/matrix_dialog_layout.h"

#include <algorithm>

#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"

namespace {

struct fitted {
  std::int32_t cell;
  std::int32_t gap;
};

// n cells with gaps between them across the square; the gap shrinks while cells would be 1 pixel
// or less.
fitted fit(std::int32_t n) {
  std::int32_t gap = 7;
  // n cells have n - 1 gaps between them, hence the one gap added back. For n = 4 this is (165 -
  // 28 + 7) / 4 = 36.
  std::int32_t cell = (matrix_layout::square_size - n * gap + gap) / n;
  // For 31 cells the gaps 7 and 5 give cells of -1 and 0 pixels; gap 3 gives 75 / 31 = 2 and ends
  // the loop. The gap goes 7, 5, 3, 1 and never reaches 0, so a strip stays wide enough to be hit.
  while (cell <= 1 && gap > 1) {
    gap -= 2;
    cell = (matrix_layout::square_size - n * gap + gap) / n;
  }
  return {cell, gap};
}

// Half of the pixels that the whole-number division left over go before the first cell. With 31
// cells of 2 and gaps of 3 the grid takes 152 of 165 pixels, so it starts at 7 + 6 = 13.
std::int32_t centred(std::int32_t count, std::int32_t cell, std::int32_t gap) {
  return matrix_layout::square_origin + (matrix_layout::square_size - (count - 1) * gap - count * cell) / 2;
}

// A matrix's rule entry as the dialog's line: off when it holds no line, else every run that
// holds one.
matrix_rule rule_of(const cinfo_matrix_rule& entry) {
  if (entry.node == nullptr) return {};
  // The style is taken from the entry itself and serves the whole line; the further runs bring
  // only their ends.
  matrix_rule rule{true, entry.first, entry.last, entry.style};
  for (const cinfo_matrix_run& run : entry.more) {
    if (run.node != nullptr) rule.more.push_back({run.first, run.last});
  }
  return rule;
}

}  // namespace

std::optional<matrix_layout> compute_matrix_layout(std::int32_t columns, std::int32_t rows) {
  // The lower bound also keeps fit and the ratio below from dividing by zero.
  if (columns < matrix_min_dimension || columns > matrix_max_dimension || rows < matrix_min_dimension ||
      rows > matrix_max_dimension) {
    return std::nullopt;
  }
  matrix_layout layout;
  if (columns == rows) {
    const fitted both = fit(columns);
    layout.cell_width = layout.cell_height = both.cell;
    layout.column_gap = layout.row_gap = both.gap;
  } else {
    const std::int32_t larger = std::max(columns, rows);
    const std::int32_t smaller = std::min(columns, rows);
    const fitted along = fit(larger);
    // The cells of the shorter direction are stretched by at most half. With 4 columns and 2 rows,
    // fit(4) gives 36, the ratio 2 is cut to 1.5, and the cells become 36 wide and 54 high. The
    // ratio never exceeds larger / smaller, so the stretched cells still fit the square.
    const double ratio = std::min(static_cast<double>(larger) / smaller, 1.5);
    const auto across = static_cast<std::int32_t>(along.cell * ratio);
    layout.column_gap = layout.row_gap = along.gap;
    layout.cell_width = columns > rows ? along.cell : across;
    layout.cell_height = columns > rows ? across : along.cell;
  }
  layout.grid_left = centred(columns, layout.cell_width, layout.column_gap);
  layout.grid_top = centred(rows, layout.cell_height, layout.row_gap);
  return layout;
}

// The strip is as thick as the gap and runs across the whole grid, column gaps included. For the
// last row it lies just below the grid.
matrix_strip row_line_strip(const matrix_layout& layout, std::int32_t columns, std::int32_t i) {
  const std::int32_t top = layout.grid_top + (i + 1) * layout.cell_height + i * layout.row_gap;
  const std::int32_t width = columns * layout.cell_width + (columns - 1) * layout.column_gap;
  return {layout.grid_left, top, layout.grid_left + width, top + layout.row_gap};
}

matrix_strip column_line_strip(const matrix_layout& layout, std::int32_t rows, std::int32_t j) {
  const std::int32_t left = layout.grid_left + (j + 1) * layout.cell_width + j * layout.column_gap;
  const std::int32_t height = rows * layout.cell_height + (rows - 1) * layout.row_gap;
  return {left, layout.grid_top, left + layout.column_gap, layout.grid_top + height};
}

std::vector<matrix_run> runs_within(const matrix_rule& rule, std::int32_t cells_along) {
  std::vector<matrix_run> runs;
  if (!rule.on) return runs;
  const auto add = [&runs, cells_along](const matrix_run& run) {
    // A drag can leave last below first, so the ends are ordered before the test. Ends 5 and 2
    // over 4 cells give the run 2 to 3; ends 4 and 6 give nothing.
    const auto [low, high] = std::minmax(run.first, run.last);
    if (low < cells_along) runs.push_back({low, std::min(high, cells_along - 1)});
  };
  add({rule.first, rule.last});
  for (const matrix_run& run : rule.more) add(run);
  return runs;
}

bool rule_counts(const matrix_rule& rule, std::int32_t cells_along) { return !runs_within(rule, cells_along).empty(); }

matrix_settings matrix_settings_from(const ceq& matrix) {
  matrix_settings settings;
  settings.columns = 4;
  settings.rows = 4;
  const auto* const info = dynamic_cast<const cinfo_matrix*>(matrix.info());
  // A node that carries no matrix data gives a 4 by 4 matrix with the other settings at their
  // initial values.
  if (info == nullptr) return settings;
  settings.rows = info->rows;
  settings.columns = info->columns;
  settings.row_alignment = info->row_align;
  settings.column_alignment = info->column_align;
  settings.same_width = info->same_width != 0;
  settings.second_flag = info->second_flag != 0;
  for (std::int32_t i = 0; i < matrix_settings::max_lines; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Only lines inside the matrix's own counts are asked for; the remaining slots stay as
    // initialised.
    if (i < settings.rows) settings.row_rules[at] = rule_of(info->get_hline(i));
    if (i < settings.columns) settings.column_rules[at] = rule_of(info->get_vline(i));
  }
  return settings;
}

bool matrix_picture_editor::in_square(std::int32_t x, std::int32_t y) {
  constexpr std::int32_t low = matrix_layout::square_origin;
  constexpr std::int32_t high = low + matrix_layout::square_size;
  return x >= low && x < high && y >= low && y < high;
}

std::int32_t matrix_picture_editor::column_at(const matrix_layout& layout, std::int32_t x) const {
  const std::int32_t span = layout.cell_width + layout.column_gap;
  if (x < layout.grid_left) return 0;
  // The gap after a cell counts with that cell. With 36-pixel cells, gaps of 7 and the grid at 7,
  // x = 49 is still column 0 and x = 50 is column 1. Positions beyond the grid are held to the
  // last column, so a drag may leave the picture.
  return std::min((x - layout.grid_left) / span, settings_.columns - 1);
}

std::int32_t matrix_picture_editor::row_at(const matrix_layout& layout, std::int32_t y) const {
  const std::int32_t span = layout.cell_height + layout.row_gap;
  if (y < layout.grid_top) return 0;
  return std::min((y - layout.grid_top) / span, settings_.rows - 1);
}

// Rows are tried first, so the row line wins where a row gap and a column gap cross. The index
// found is left in drag_index_, which move uses to find the rule again.
matrix_rule* matrix_picture_editor::hit(const matrix_layout& layout, std::int32_t x, std::int32_t y, bool& row_line) {
  for (std::int32_t i = 0; i < settings_.rows; ++i) {
    if (row_line_strip(layout, settings_.columns, i).contains(x, y)) {
      row_line = true;
      drag_index_ = i;
      return &settings_.row_rules[static_cast<std::size_t>(i)];
    }
  }
  for (std::int32_t j = 0; j < settings_.columns; ++j) {
    if (column_line_strip(layout, settings_.rows, j).contains(x, y)) {
      row_line = false;
      drag_index_ = j;
      return &settings_.column_rules[static_cast<std::size_t>(j)];
    }
  }
  return nullptr;
}

bool matrix_picture_editor::left_down(std::int32_t x, std::int32_t y) {
  const std::optional<matrix_layout> layout = compute_matrix_layout(settings_.columns, settings_.rows);
  if (!layout || !in_square(x, y)) return false;
  bool row_line = false;
  matrix_rule* const rule = hit(*layout, x, y, row_line);
  if (rule == nullptr) return false;
  // A press on a visible line removes it with all its runs and starts no drag. A line lying wholly
  // past the cells does not count, so the press replaces it with a new one.
  if (rule_counts(*rule, row_line ? settings_.columns : settings_.rows)) {
    *rule = matrix_rule{};
    return true;
  }
  // The new line covers just the cell under the pointer; first stays there as the anchor while
  // move shifts last.
  const std::int32_t at = row_line ? column_at(*layout, x) : row_at(*layout, y);
  *rule = {true, at, at, 0};
  dragging_ = true;
  drag_row_line_ = row_line;
  return true;
}

bool matrix_picture_editor::move(std::int32_t x, std::int32_t y) {
  if (!dragging_) return false;
  const std::optional<matrix_layout> layout = compute_matrix_layout(settings_.columns, settings_.rows);
  if (!layout) return false;
  matrix_rule& rule = (drag_row_line_ ? settings_.row_rules : settings_.column_rules)[static_cast<std::size_t>(drag_index_)];
  const std::int32_t at = drag_row_line_ ? column_at(*layout, x) : row_at(*layout, y);
  // Moving within the same cell changes nothing, so no repaint is asked for.
  if (at == rule.last) return false;
  rule.last = at;
  return true;
}

bool matrix_picture_editor::right_down(std::int32_t x, std::int32_t y) {
  const std::optional<matrix_layout> layout = compute_matrix_layout(settings_.columns, settings_.rows);
  if (!layout || !in_square(x, y)) return false;
  bool row_line = false;
  matrix_rule* const rule = hit(*layout, x, y, row_line);
  if (rule == nullptr || !rule_counts(*rule, row_line ? settings_.columns : settings_.rows)) return false;
  // The styles go round from 0 to 4 and back to 0.
  rule->style = (rule->style + 1) % 5;
  return true;
}
