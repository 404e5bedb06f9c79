/*
 * Keeps the built-in matrix of space codes and gives it out whole by reference or one checked cell
 * at a time.
 */
#include <cstddef>

#include "model/settings/ceqn_table.h"
#include "model/settings/class_matrix.h"

namespace {

// Rows: left class 0-11; columns: right class 0-10.
constexpr class_matrix defaults = {{
    {0, 7, 1, 8, 3, 7, 0, 0, 7, 0, 0},
    {7, 0, 1, 8, 3, 7, 0, 0, 7, 7, 7},
    {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1},
    {8, 8, 1, 0, 1, 8, 0, 1, 8, 8, 8},
    {3, 3, 1, 8, 0, 3, 0, 0, 3, 3, 3},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {7, 7, 1, 8, 3, 7, 0, 0, 7, 7, 7},
    {7, 7, 1, 8, 7, 7, 0, 7, 7, 7, 7},
    {7, 7, 1, 8, 3, 7, 0, 0, 7, 7, 7},
    {0, 7, 1, 8, 3, 7, 0, 0, 7, 0, 0},
    {0, 7, 1, 8, 3, 7, 0, 0, 7, 0, 0},
    {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

}  // namespace

const class_matrix& default_class_matrix() { return defaults; }

// Reads the raw cell, without the folding and size switches of class_space_code. Order matters:
// left 4, right 3 gives 8, but left 3, right 4 gives 1. Row 11 passes the check, so left 11, right
// 0 gives 2.
std::int32_t ceqn_table::class_spacing(std::int32_t left, std::int32_t right) {
  if (left < 0 || left >= class_matrix_rows || right < 0 || right >= class_matrix_columns) {
    return 0;
  }
  return defaults[static_cast<std::size_t>(left)][static_cast<std::size_t>(right)];
}
