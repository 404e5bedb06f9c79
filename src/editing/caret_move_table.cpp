/*
 * Holds the settings of each caret move as data, one row per move, so that a move's enum value is
 * also its row index.
 */
#include "editing/caret_move_table.h"

#include <cstddef>

// Down keeps the goal column of the first press; Right, Top and Tab leave the format stale.
constexpr std::array<caret_move_row, 10> caret_move_rows = {{
    {caret_move::left, 20, false, true, true, true},
    {caret_move::right, 28, true, false, true, true},
    {caret_move::up, 35, false, true, true, true},
    {caret_move::down, 13, true, true, true, false},
    {caret_move::home, 19, false, true, true, true},
    {caret_move::end, 14, true, true, true, true},
    {caret_move::top, 34, false, false, true, true},
    {caret_move::bottom, 4, true, true, true, true},
    {caret_move::tab, 32, true, false, true, true},
    {caret_move::backtab, 5, false, true, true, true},
}};

// Rows out of order stop the build. A missing last row would be zero-filled, read as move 0 at
// index 9, and fail too.
static_assert([] {
  for (std::size_t i = 0; i < caret_move_rows.size(); ++i) {
    if (caret_move_rows[i].move != static_cast<caret_move>(i)) return false;
  }
  return true;
}(), "the rows follow the order of caret_move");
