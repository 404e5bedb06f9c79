#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/commands/command_ids.h"

// The ten point sizes of the Size menu and of the tool bar's size list, in each size unit.
struct point_size_row {
  command_id id;                 // the Size menu's command
  std::array<double, 5> values;  // pt, Q, mm, in, pica (pica values in single precision)
};
std::span<const point_size_row, 10> point_size_rows();

// The column of a size unit; a code outside 2..6 reads the pt column.
std::size_t unit_column(std::int32_t unit);
// A value of a size list in the unit, in points; an unknown unit counts as points.
double unit_points(std::int32_t unit, double value);
