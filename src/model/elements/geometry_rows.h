#pragma once

#include <cstdint>

class ceq;

// Where adjacent over-bar templates (overarrow 44, over 46) of a row line their bars up: false
// unless the row is a box with children holding such a template that reaches at least as high
// as everything else in the row.
bool row_over_template_top(const ceq* row, std::int32_t& value);
// The mirror image for the under-bar templates (underarrow 43, under 45).
bool row_under_template_bottom(const ceq* row, std::int32_t& value);

// The vertical centre of a node from its box top: for a char, the middle of its measured font
// (its text record must be current); for other nodes, the box top plus half the extent height;
// 0 for null.
std::int32_t node_vertical_center(const ceq* node);

// The height at 100 percent of a fence template's (ids 0-2, 5) delimited content; 0 for other
// nodes or when that content is missing.
float fence_height_percent(const ceq* node, std::uint32_t view_rate);
