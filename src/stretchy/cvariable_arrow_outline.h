#pragma once

#include <cstdint>
#include <vector>

#include "core/myrect.h"
#include "platform/canvas_types.h"

class ceq;
class ceqn;
class ceqn_glyph;

// View units per arrowhead unit for a head of the given scale at the size level of `parent`;
// 0 when the scale or the Full size is not positive, so such a head has no extent.
float arrowhead_scale(const ceqn& eqn, const ceq& parent, std::int32_t scale);

// The shaft thickness of a head at view scale k: the distance between its shaft joints less one
// for the edge, at least 0.
int arrowhead_thickness(const ceqn_glyph& shape, bool points_left, float k);

using arrow_outline = std::vector<platform::point>;

// The closed outlines of an arrow or harpoon code in the box, at the size level of `parent`, in
// drawing order; empty for a code that is not an arrow's.
std::vector<arrow_outline> arrow_outlines(const ceqn& eqn, std::int32_t code, const ceq& parent, const myrect& box);
