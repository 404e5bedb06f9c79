#include "model/settings/class_matrix.h"

#include <cstddef>

namespace {

constexpr std::int32_t settings_row = 11;
constexpr std::int32_t first_switch_column = 2;
// Sub-sub-subscripts are set tight: with the default settings no class spacing ever applied there.
constexpr std::int32_t tight_size_index = 10;

// Letters and digits fold into ordinary characters whatever the option bits say.
std::int32_t folded(std::int32_t spacing_class) {
  return spacing_class == 9 || spacing_class == 10 ? 0 : spacing_class;
}

std::int32_t cell(const class_matrix& matrix, std::int32_t row, std::int32_t column) {
  return matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace

std::int32_t class_space_code(const class_matrix& matrix, std::int32_t left, std::int32_t right,
                              std::int32_t size_index) {
  if (size_index == tight_size_index) {
    return 0;
  }
  const std::int32_t switch_column = first_switch_column + size_index;
  if (size_index >= 0 && switch_column < class_matrix_columns &&
      cell(matrix, settings_row, switch_column) == 1) {
    return 0;
  }
  if (left < 0 || left >= class_matrix_rows || right < 0 || right >= class_matrix_columns) {
    return 0;
  }
  return cell(matrix, folded(left), folded(right));
}
