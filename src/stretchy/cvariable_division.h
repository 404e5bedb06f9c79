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

// Long-division and angle-division signs. Their strokes are as thick as the node's
// character-code field, which fit_size (long division) or the template's layout (angle) stores.
// The long-division signs draw the hook glyph "\rparen" stretched down their left side.

class cvariable_division final : public cvariable {
 public:
  cvariable_division() : cvariable(stretchy_division, stretchy_info::none) {}

  // Sizes the sign with its bar along the top of the dividend, from the given top down past the
  // dividend's first line; nothing without a node, a parent or a dividend.
  void fit_size(ceqn& eqn, ceq* node, ceq* dividend, int top, int hook_width) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_rdivision final : public cvariable {
 public:
  cvariable_rdivision() : cvariable(stretchy_rdivision, stretchy_info::none) {}

  // Sizes the sign with its bar along the bottom; a multibox dividend counts as one line of the
  // given height. Nothing without a node, a parent or a dividend.
  void fit_size(ceqn& eqn, ceq* node, ceq* dividend, int top, std::uint32_t line_height, int hook_width) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_angle_division final : public cvariable {
 public:
  cvariable_angle_division() : cvariable(stretchy_angle_division, stretchy_info::none) {}

  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_angle_division_variable final : public cvariable {
 public:
  cvariable_angle_division_variable() : cvariable(stretchy_angle_division_variable, stretchy_info::none) {}

  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The ink of the sign over its box at (0, 0), its thickness set: the outlines run through the
// box's right and bottom edges, which their one-pixel edge inks one further, and a long
// division's hook, stretched to whole pixel sizes, can reach past its area.
myrect division_extent(const ceqn& eqn, const ceq& node);

extern const cvariable_division cvariable_division_behaviour;
extern const cvariable_rdivision cvariable_rdivision_behaviour;
extern const cvariable_angle_division cvariable_angle_division_behaviour;
extern const cvariable_angle_division_variable cvariable_angle_division_variable_behaviour;
