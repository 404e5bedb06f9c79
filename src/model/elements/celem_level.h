#pragma once

#include <cstdint>

class ceqn;

// The point size of a size-table index, against the equation's Full size.
double level_points(const ceqn& eqn, std::uint32_t size_index);

// Spacing entry i of the equation taken against a base size in points, in layout units at the
// view rate, rounded.
int level_spacing(const ceqn& eqn, std::int32_t entry, double base_points);

// Spacing entry 98, the share of the level size that lies above the math axis, read as a plain
// percentage whatever its unit.
float axis_percent(const ceqn& eqn);
