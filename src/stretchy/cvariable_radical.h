#pragma once

#include "stretchy/cvariable.h"

// Radical signs: left and right of the radicand.

class cvariable_sqrt final : public cvariable {
 public:
  cvariable_sqrt() : cvariable(0, stretchy_info::none) {}
};

class cvariable_rsqrt final : public cvariable {
 public:
  cvariable_rsqrt() : cvariable(62, stretchy_info::none) {}
};

extern const cvariable_sqrt cvariable_sqrt_behaviour;
extern const cvariable_rsqrt cvariable_rsqrt_behaviour;
