#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/settings/matrix_settings.h"

class ceq;

// The matrix dialog's picture of the cells: a 165-pixel square at (7, 7) of the picture window,
// the cells fitted into it and centred.
struct matrix_layout {
  static constexpr std::int32_t square_origin = 7;
  static constexpr std::int32_t square_size = 165;

  std::int32_t cell_width = 0;
  std::int32_t cell_height = 0;
  std::int32_t column_gap = 0;
  std::int32_t row_gap = 0;
  std::int32_t grid_left = 0;
  std::int32_t grid_top = 0;
};

// Nothing unless both counts lie in 1..31.
std::optional<matrix_layout> compute_matrix_layout(std::int32_t columns, std::int32_t rows);

struct matrix_strip {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
// The gap under row i and the gap right of column j, where a click hits the line.
matrix_strip row_line_strip(const matrix_layout& layout, std::int32_t columns, std::int32_t i);
matrix_strip column_line_strip(const matrix_layout& layout, std::int32_t rows, std::int32_t j);

// The runs of a line whose nearer end lies within the cells along it, each from its lower cell to
// its higher one cut at the last cell; none when the line is off.
std::vector<matrix_run> runs_within(const matrix_rule& rule, std::int32_t cells_along);
// A line counts when one of its runs lies within the cells along it.
bool rule_counts(const matrix_rule& rule, std::int32_t cells_along);

// The dialog's settings loaded from a matrix node: sizes, alignments, flags and lines.
matrix_settings matrix_settings_from(const ceq& matrix);

// The mouse on the picture: left clicks add or remove lines and drag their far end, right clicks
// cycle a line's style. Each answers whether the picture must be repainted.
class matrix_picture_editor {
 public:
  explicit matrix_picture_editor(matrix_settings& settings) : settings_(settings) {}

  bool left_down(std::int32_t x, std::int32_t y);
  bool move(std::int32_t x, std::int32_t y);
  void left_up() { dragging_ = false; }
  // False when the click hit no counting line (the default handling then takes it).
  bool right_down(std::int32_t x, std::int32_t y);
  bool dragging() const { return dragging_; }

 private:
  static bool in_square(std::int32_t x, std::int32_t y);
  // The column (or row) whose cell and following gap hold the position.
  std::int32_t column_at(const matrix_layout& layout, std::int32_t x) const;
  std::int32_t row_at(const matrix_layout& layout, std::int32_t y) const;
  matrix_rule* hit(const matrix_layout& layout, std::int32_t x, std::int32_t y, bool& row_line);

  matrix_settings& settings_;
  bool dragging_ = false;
  bool drag_row_line_ = false;
  std::int32_t drag_index_ = 0;
};
