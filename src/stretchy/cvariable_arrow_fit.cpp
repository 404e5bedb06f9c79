/*
 * Works out the box, ink extent and baseline of a stretchy arrow or harpoon. The arrowhead shape,
 * scaled to the parent's size level, gives the height and the least length, and the requested
 * length is then raised to that minimum. The outlines are built from the finished box to find the
 * ink, so the box must be stored before the extent is computed.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/rounding.h"
#include "model/settings/arrowhead.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable_arrow.h"
#include "stretchy/cvariable_arrow_outline.h"

namespace {

int nearest(float value) { return round_to_int(value); }

// The box height, the least length and the baseline's distance below the top.
struct arrow_size {
  int height = 1;
  int least = 1;
  int half = 0;
};

int at_least_one(int value) { return std::max(value, 1); }

arrow_size size_of(const ceqn& eqn, const ceq& parent, std::int32_t code, std::uint32_t wanted) {
  const ceqn_glyph& left = eqn.left_arrowhead;
  const ceqn_glyph& right = eqn.right_arrowhead;
  const bool uses_left =
      code == stretchy_leftarrow || code == stretchy_left_harpoon_up || code == stretchy_left_harpoon_down;
  const ceqn_glyph& shape = uses_left ? left : right;
  // The double-headed arrow takes the larger of the two scale values; a larger value means a
  // smaller k, as it is a divisor in arrowhead_scale.
  const std::int32_t scale = code == stretchy_leftrightarrow ? std::max(left.value(), right.value()) : shape.value();
  const float k = arrowhead_scale(eqn, parent, scale);
  const float w = static_cast<float>(shape.width()) * k;
  const float h = static_cast<float>(code == stretchy_leftrightarrow ? left.height() : shape.height()) * k;

  arrow_size s;
  s.least = at_least_one(nearest(w));
  switch (code) {
    case stretchy_leftrightarrow:
      s.height = at_least_one(nearest(h));
      // Both heads must fit side by side, so their widths are added before scaling and rounding.
      s.least = at_least_one(nearest((static_cast<float>(left.width()) + static_cast<float>(right.width())) * k));
      break;
    case stretchy_sright_lleft_arrows:
    case stretchy_lright_sleft_arrows:
    case stretchy_lright_lleft_arrows: {
      // Two heads are stacked, and the height is truncated: h = 7.4 gives 14. The least length is
      // truncated too: with w = 12.5, a wanted 10 becomes 12, while a wanted 20 stays 20.
      s.height = trunc_to_int(std::max(1.0f, 2.0f * h));
      const std::uint32_t length = std::max<std::uint32_t>(wanted, 1);
      s.least = static_cast<float>(length) > w ? 1 : trunc_to_int(w);
      break;
    }
    case stretchy_sright_lleft_harpoons:
    case stretchy_lright_sleft_harpoons:
    // Two half heads and the space between them: h = 8 gives 12.
    case stretchy_lright_lleft_harpoons: s.height = at_least_one(nearest(1.5f * h)); break;
    case stretchy_left_harpoon_up:
    case stretchy_left_harpoon_down:
    case stretchy_right_harpoon_up:
    case stretchy_right_harpoon_down: s.height = at_least_one(nearest(0.5f * h)); break;
    default:
      s.height = at_least_one(nearest(h));
      break;
  }
  // Odd heights differ here: 7 is halved to 3.5 and then rounded for these codes, but integer
  // division gives 3 for the others.
  const bool rounds_half = code == stretchy_leftarrow || code == stretchy_rightarrow ||
                           code == stretchy_leftrightarrow || code == stretchy_left_harpoon_down;
  s.half = rounds_half ? nearest(static_cast<float>(s.height) / 2.0f) : s.height / 2;
  return s;
}

// The box widened to hold the outlines, drawn filled with a one-pixel edge.
myrect outline_extent(const std::vector<arrow_outline>& outlines, const myrect& box) {
  // Starting from the box means that an empty outline list still yields a usable extent. The right
  // and bottom are the last rows inside the box, hence the -1.
  myrect ink{box.left, box.top, box.right - 1, box.bottom - 1};
  for (const arrow_outline& outline : outlines) {
    for (const platform::point p : outline) {
      ink = {std::min(ink.left, p.x), std::min(ink.top, p.y), std::max(ink.right, p.x), std::max(ink.bottom, p.y)};
    }
  }
  return hairline_extent(ink);
}

}  // namespace

void cvariable_arrow::fit_size(const ceqn& eqn, ceq* node, std::uint32_t length) const {
  // A node of another kind or code keeps its old box, extent and baseline.
  if (node == nullptr || node->kind != kind_stretchy || static_cast<std::int32_t>(node->subtype) != code()) return;
  if (node->parent == nullptr) return;
  const arrow_size s = size_of(eqn, *node->parent, code(), length);
  const std::uint32_t least = static_cast<std::uint32_t>(std::max(s.least, 1));
  const std::uint32_t chosen = std::max({length, least, std::uint32_t{1}});
  // The length is unsigned, so values beyond the int range are capped before they become a
  // coordinate.
  const int right = static_cast<int>(std::min<std::uint32_t>(chosen, std::numeric_limits<int>::max()));
  node->box = myrect(0, 0, right, s.height);
  node->extent = outline_extent(arrow_outlines(eqn, code(), *node->parent, node->box), node->box);
  node->baseline = node->box.top + s.half;
}
