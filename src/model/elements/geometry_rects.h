#pragma once

#include <cstdint>

#include "core/myrect.h"

class ceq;
class ceqn_nudge_list;

// Absolute rectangles of nodes. A box is relative to its parent's box origin; absolute boxes
// add the box origins of every ancestor. Extents stay relative to their own box origin unless
// said otherwise.

// The absolute box (nudges ignored) and the extent as stored; nothing for a null node.
void absolute_rects(const ceq* node, myrect& box, myrect& extent);
// As absolute_rects, also moved by the nudges of the node and its ancestors at the view rate.
void absolute_rects_nudged(const ceq* node, std::uint32_t view_rate, myrect& box, myrect& extent);
// The root's box and its extent moved to that box's origin, widened to hold every nudged
// node's absolute nudged box and extent; both empty without a root.
void bounding_rects(const ceq* root, const ceqn_nudge_list& nudges, std::uint32_t view_rate,
                    myrect& box, myrect& extent);
// The absolute nudged box and extent of the run of siblings from one node to the other, in
// either order; both empty when either is null or they have different parents.
void sibling_run_rects(const ceq* a, const ceq* b, std::uint32_t view_rate, myrect& box,
                       myrect& extent);
