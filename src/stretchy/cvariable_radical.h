#pragma once

#include "core/myrect.h"
#include "model/stretchy_codes.h"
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

extern const cvariable_sqrt cvariable_sqrt_behaviour;
extern const cvariable_rsqrt cvariable_rsqrt_behaviour;
