#pragma once

#include <cstdint>

#include "core/myrect.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// Radical signs: left and right of the radicand. fit_size sizes the sign around the radicand
// slot, widens or centres a narrow radicand, moves it beside the slope and aligns the two on
// their baselines; nothing without a node, a parent or a radicand. The sign is drawn as a
// polyline of tail end, tail, slope and bar, each with its own stroke width.

class cvariable_sqrt final : public cvariable {
 public:
  cvariable_sqrt() : cvariable(stretchy_sqrt, stretchy_info::none) {}

  void fit_size(ceqn& eqn, ceq* node, ceq* radicand) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_rsqrt final : public cvariable {
 public:
  cvariable_rsqrt() : cvariable(stretchy_rsqrt, stretchy_info::none) {}

  void fit_size(ceqn& eqn, ceq* node, ceq* radicand) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The ink of either sign over the node's box at (0, 0), its stroke widths set: the widest stroke
// reaches half its width past the box's edges.
myrect radical_extent(const ceqn& eqn, const ceq& node);

// The stroke rule every renderer of a radical sign keeps. A sign taller than 1.5 base sizes draws
// its tail thicker, by a tenth per further base size and at most twice; in script sizes the
// strokes thin by "Sub-box line thickness" when it is above 0, and in the sub-sub-subscript size
// by a further quarter.
struct radical_stroke_factors {
  float tall = 1.0f;      // the tail's
  float script = 1.0f;    // every stroke's in script sizes
  float smallest = 1.0f;  // every stroke's, after rounding, in the sub-sub-subscript size
};
// The factors for a sign of the height at the size index, the base size in the height's unit.
radical_stroke_factors radical_strokes(const ceqn& eqn, std::uint32_t size_index, float height, float base);

extern const cvariable_sqrt cvariable_sqrt_behaviour;
extern const cvariable_rsqrt cvariable_rsqrt_behaviour;
