#pragma once

#include <array>
#include <cstdint>

#include "editing/caction_move.h"

// One row of the move table: the command's type id, the end a selection collapses to, and the
// refreshes that follow the move (current format, caret rectangle, goal column).
struct caret_move_row {
  caret_move move;
  std::int32_t type_id;
  bool collapse_to_end;
  bool refresh_format;
  bool refresh_caret_rect;
  bool refresh_goal;
};

extern const std::array<caret_move_row, 10> caret_move_rows;
