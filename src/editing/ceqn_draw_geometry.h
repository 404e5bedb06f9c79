#pragma once

#include <vector>

#include "core/myrect.h"
#include "platform/canvas_types.h"

class ceq;

// Rectangle helpers of the painter. Layout rectangles are in device pixels while it draws.

inline platform::rect to_device_rect(const myrect& r) { return {r.left, r.top, r.right, r.bottom}; }

inline myrect moved_rect(const myrect& r, std::int32_t dx, std::int32_t dy) {
  myrect out = r;
  out.offset(dx, dy);
  return out;
}

// Where the node's drawing inks, relative to its box's top-left: its extent and its descendants'
// ink at their nudged places. A container's extent spans its children's boxes only across, so a
// child's ink can reach past it; an empty slot inks its box.
myrect node_ink(const ceq& node, std::uint32_t view_rate);
// The same from the children's recorded ink, for a node whose children were all recorded just now.
myrect node_ink_from_drawn_children(const ceq& node, std::uint32_t view_rate);
// The same for a long box whose walk recorded only `lines`, the others standing as recorded at
// its last paint, inside the ink recorded then.
myrect node_ink_from_read_lines(const ceq& node, std::uint32_t view_rate, const std::vector<ceq*>& lines);

// The extent, relative to a box's top-left, placed at that box.
inline myrect placed_extent(const myrect& box, const myrect& extent) { return moved_rect(extent, box.left, box.top); }


// True unless the rectangle lies wholly left, above, right or below the area.
inline bool touches(const myrect& r, const myrect& area) {
  return !(r.right < area.left || r.bottom < area.top || r.left > area.right || r.top > area.bottom);
}
