#pragma once

#include "stretchy/cvariable.h"

// Horizontal rules of fractions, matrices and over/under bars.

class cvariable_horizontal_line final : public cvariable {
 public:
  cvariable_horizontal_line() : cvariable(23, stretchy_info::none) {}
};

class cvariable_horizontal_double_line final : public cvariable {
 public:
  cvariable_horizontal_double_line() : cvariable(25, stretchy_info::none) {}
};

class cvariable_horizontal_triple_line final : public cvariable {
 public:
  cvariable_horizontal_triple_line() : cvariable(58, stretchy_info::none) {}
};

class cvariable_horizontal_transparent_line final : public cvariable {
 public:
  cvariable_horizontal_transparent_line() : cvariable(59, stretchy_info::none) {}
};

extern const cvariable_horizontal_line cvariable_horizontal_line_behaviour;
extern const cvariable_horizontal_double_line cvariable_horizontal_double_line_behaviour;
extern const cvariable_horizontal_triple_line cvariable_horizontal_triple_line_behaviour;
extern const cvariable_horizontal_transparent_line cvariable_horizontal_transparent_line_behaviour;
