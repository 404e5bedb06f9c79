#pragma once

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// A vertical bar of one, two or three strokes one point apart: a fence side, a middle bar or a
// matrix rule line.
class cvariable_bar : public cvariable {
 public:
  constexpr cvariable_bar(std::int32_t code, int strokes) : cvariable(code, stretchy_info::none), strokes_(strokes) {}

  // Sizes the bar as a fence side for the template's slot box and alignment; the centred modes
  // also set the slot's baseline. The stroke thickness is the template's to store. Nothing
  // without a node, a parent or a slot.
  void fit_size(ceqn& eqn, ceq* node, ceq* slot) const;
  // Filled strips on screen; lines with pens of the stroke's width in vector mode.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;

 private:
  int strokes_;
};

class cvariable_vertical_line final : public cvariable_bar {
 public:
  cvariable_vertical_line() : cvariable_bar(stretchy_vertical_line, 1) {}
};

class cvariable_vertical_double_line final : public cvariable_bar {
 public:
  cvariable_vertical_double_line() : cvariable_bar(stretchy_vertical_double_line, 2) {}
};

class cvariable_vertical_triple_line final : public cvariable_bar {
 public:
  cvariable_vertical_triple_line() : cvariable_bar(stretchy_vertical_triple_line, 3) {}
};

// The vertical arrows are only read from text and written back: no size, nothing drawn.

class cvariable_uparrow final : public cvariable {
 public:
  cvariable_uparrow() : cvariable(stretchy_uparrow, stretchy_info::none) {}
};

class cvariable_downarrow final : public cvariable {
 public:
  cvariable_downarrow() : cvariable(stretchy_downarrow, stretchy_info::none) {}
};

class cvariable_updownarrow final : public cvariable {
 public:
  cvariable_updownarrow() : cvariable(stretchy_updownarrow, stretchy_info::none) {}
};

extern const cvariable_vertical_line cvariable_vertical_line_behaviour;
extern const cvariable_vertical_double_line cvariable_vertical_double_line_behaviour;
extern const cvariable_uparrow cvariable_uparrow_behaviour;
extern const cvariable_downarrow cvariable_downarrow_behaviour;
extern const cvariable_updownarrow cvariable_updownarrow_behaviour;
extern const cvariable_vertical_triple_line cvariable_vertical_triple_line_behaviour;
