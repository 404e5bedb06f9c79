#include "stretchy/cvariable_box_styles.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<box_fit_group, box_style_count> fit_groups = {
    box_fit_group::rectangle,             // 0 four sides
    box_fit_group::rectangle,             // 1 left and top
    box_fit_group::rectangle,             // 2 top and right
    box_fit_group::rectangle,             // 3 left and bottom
    box_fit_group::rectangle,             // 4 right and bottom
    box_fit_group::rectangle,             // 5 top and bottom
    box_fit_group::rectangle,             // 6 left and right
    box_fit_group::circle,                // 7 circle
    box_fit_group::ellipse,               // 8 ellipse
    box_fit_group::corner,                // 9 stadium
    box_fit_group::corner,                // 10 rounded rectangle
    box_fit_group::corner,                // 11 concave corners
    box_fit_group::corner,                // 12 cut corners
    box_fit_group::corner,                // 13 cross
    box_fit_group::corner,                // 14 two-step notches
    box_fit_group::corner,                // 15 corner loops
    box_fit_group::equilateral_upright,   // 16 triangle up
    box_fit_group::equilateral_sideways,  // 17 triangle right
    box_fit_group::corner,                // 18 triangle up, content wide
    box_fit_group::corner,                // 19 right triangle, bottom left
    box_fit_group::equilateral_upright,   // 20 triangle down
    box_fit_group::equilateral_sideways,  // 21 triangle left
    box_fit_group::corner,                // 22 triangle down, content wide
    box_fit_group::corner,                // 23 right triangle, bottom right
    box_fit_group::slanted,               // 24 diamond
    box_fit_group::slanted,               // 25 parallelogram leaning right
    box_fit_group::slanted,               // 26 trapezoid, narrow top
    box_fit_group::slanted,               // 27 parallelogram leaning left
    box_fit_group::slanted,               // 28 trapezoid, narrow bottom
    box_fit_group::pentagon,              // 29 pentagon
    box_fit_group::hexagon,               // 30 hexagon
    box_fit_group::slanted,               // 31 hexagon pointed sideways
    box_fit_group::slanted,               // 32 chevron right
    box_fit_group::slanted,               // 33 bow
    box_fit_group::slanted,               // 34 chevron left
    box_fit_group::octagon,               // 35 octagon
    box_fit_group::pentagon,              // 36 star
};

}  // namespace

box_fit_group box_fit_group_of(std::int32_t style) {
  if (style < 0 || style >= box_style_count) return box_fit_group::rectangle;
  return fit_groups[static_cast<std::size_t>(style)];
}
