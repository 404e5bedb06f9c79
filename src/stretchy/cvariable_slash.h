#pragma once

#include "stretchy/cvariable.h"

// Slanted strokes across or between slots; the template sizes them.

class cvariable_slash final : public cvariable {
 public:
  cvariable_slash() : cvariable(21, stretchy_info::none) {}
};

class cvariable_backslash final : public cvariable {
 public:
  cvariable_backslash() : cvariable(36, stretchy_info::none) {}
};

class cvariable_cross final : public cvariable {
 public:
  cvariable_cross() : cvariable(37, stretchy_info::none) {}
};

extern const cvariable_slash cvariable_slash_behaviour;
extern const cvariable_backslash cvariable_backslash_behaviour;
extern const cvariable_cross cvariable_cross_behaviour;
