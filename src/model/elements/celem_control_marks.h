#pragma once

#include "core/myrect.h"
#include "platform/canvas_types.h"

class ceq;
class ceqn;

// Marks of invisible elements are drawn only in an editor whose show-controls switch is on.
bool controls_shown(const ceqn& eqn);

inline constexpr platform::color control_mark_grey{150, 150, 150};
inline constexpr platform::color control_mark_red{255, 0, 0};

// A solid pen one pixel wide.
inline constexpr platform::pen control_mark_pen(platform::color colour) {
  return platform::pen{platform::pen_style::solid, 1, colour};
}

// The node's extent moved to its box position (the box holds drawing coordinates when drawn).
myrect control_mark_rect(const ceq& node);
