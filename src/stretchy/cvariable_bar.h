#pragma once

#include "stretchy/cvariable.h"

// Vertical bars, and the vertical arrows that are only read from text and draw nothing.

class cvariable_vertical_line final : public cvariable {
 public:
  cvariable_vertical_line() : cvariable(22, stretchy_info::none) {}
};

class cvariable_vertical_double_line final : public cvariable {
 public:
  cvariable_vertical_double_line() : cvariable(24, stretchy_info::none) {}
};

class cvariable_uparrow final : public cvariable {
 public:
  cvariable_uparrow() : cvariable(26, stretchy_info::none) {}
};

class cvariable_downarrow final : public cvariable {
 public:
  cvariable_downarrow() : cvariable(27, stretchy_info::none) {}
};

class cvariable_updownarrow final : public cvariable {
 public:
  cvariable_updownarrow() : cvariable(28, stretchy_info::none) {}
};

class cvariable_vertical_triple_line final : public cvariable {
 public:
  cvariable_vertical_triple_line() : cvariable(57, stretchy_info::none) {}
};

extern const cvariable_vertical_line cvariable_vertical_line_behaviour;
extern const cvariable_vertical_double_line cvariable_vertical_double_line_behaviour;
extern const cvariable_uparrow cvariable_uparrow_behaviour;
extern const cvariable_downarrow cvariable_downarrow_behaviour;
extern const cvariable_updownarrow cvariable_updownarrow_behaviour;
extern const cvariable_vertical_triple_line cvariable_vertical_triple_line_behaviour;
