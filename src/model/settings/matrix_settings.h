#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// A further run of a rule line along the same row or column, from cell first to cell last.
struct matrix_run {
  std::int32_t first = 0;
  std::int32_t last = 0;
  bool operator==(const matrix_run&) const = default;
};

// A rule line of a matrix: under a row (spanning columns first to last) or right of a column
// (spanning rows first to last).
struct matrix_rule {
  bool on = false;
  std::int32_t first = 0;
  std::int32_t last = 31;
  std::int32_t style = 0;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot
  // The runs after the first that an edited matrix held along the same row or column, in their
  // order; the dialog keeps them while the line stays on and draws them in its style.
  std::vector<matrix_run> more{};
};

// The settings that the matrix dialog hands to the matrix template.
struct matrix_settings {
  static constexpr std::int32_t max_lines = 32;

  std::int32_t rows = 1;
  std::int32_t columns = 1;
  std::int32_t row_alignment = 0;     // 0 baseline, 1 top, 2 bottom
  // 0-6: left, centred, right, at "=" (two forms), at ".", at ","
  std::int32_t column_alignment = 1;
  bool same_width = false;            // "Same width for Columns"
  bool second_flag = false;           // kept from an edited matrix and handed back unchanged
  std::array<matrix_rule, max_lines> column_rules{};
  std::array<matrix_rule, max_lines> row_rules{};
};

inline constexpr std::int32_t matrix_min_dimension = 1;
inline constexpr std::int32_t matrix_max_dimension = 31;
inline constexpr std::string_view matrix_dimension_message = "Input the value 1~31";

// A row or column count as entered: a count above 31 becomes 31; a count below 1 is refused with
// the message, and the entry goes back to the start value 4.
struct matrix_dimension_check {
  std::int32_t value;
  bool refused;
};

constexpr matrix_dimension_check check_matrix_dimension(std::int32_t entered) {
  if (entered < matrix_min_dimension) {
    return {4, true};
  }
  if (entered > matrix_max_dimension) {
    return {matrix_max_dimension, false};
  }
  return {entered, false};
}
