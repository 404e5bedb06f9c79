#pragma once

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// A horizontal rule of fractions, matrices and over/under bars: one, two or three strokes one
// point apart, sized to the length and thickness its template chose.
class cvariable_rule : public cvariable {
 public:
  constexpr cvariable_rule(std::int32_t code, int strokes) : cvariable(code, stretchy_info::none), strokes_(strokes) {}

  // Sets the box (0, 0, length or 0 when negative, height), the extent, the baseline through
  // the middle of the second stroke (the only one of a single rule) and the stroke thickness.
  // Nothing unless the node is a stretchy node of the class's code.
  void fit_size(ceqn& eqn, ceq* node, int length, int thickness) const;

 protected:
  // Filled strips on screen; lines with pens of the stroke's width in vector mode.
  void draw_strokes(platform::canvas& dc, const ceqn& eqn, const ceq* node) const;

 private:
  int strokes_;
};

class cvariable_horizontal_line final : public cvariable_rule {
 public:
  cvariable_horizontal_line() : cvariable_rule(stretchy_horizontal_line, 1) {}
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_horizontal_double_line final : public cvariable_rule {
 public:
  cvariable_horizontal_double_line() : cvariable_rule(stretchy_horizontal_double_line, 2) {}
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_horizontal_triple_line final : public cvariable_rule {
 public:
  cvariable_horizontal_triple_line() : cvariable_rule(stretchy_horizontal_triple_line, 3) {}
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// Takes the space of a single rule and draws nothing.
class cvariable_horizontal_transparent_line final : public cvariable_rule {
 public:
  cvariable_horizontal_transparent_line() : cvariable_rule(stretchy_horizontal_transparent_line, 1) {}
};

extern const cvariable_horizontal_line cvariable_horizontal_line_behaviour;
extern const cvariable_horizontal_double_line cvariable_horizontal_double_line_behaviour;
extern const cvariable_horizontal_triple_line cvariable_horizontal_triple_line_behaviour;
extern const cvariable_horizontal_transparent_line cvariable_horizontal_transparent_line_behaviour;
