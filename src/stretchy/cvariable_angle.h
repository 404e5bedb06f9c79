#pragma once

#include "stretchy/cvariable.h"

// Angle brackets beside a fence slot.

class cvariable_langle final : public cvariable {
 public:
  cvariable_langle() : cvariable(9, stretchy_info::none) {}
};

class cvariable_rangle final : public cvariable {
 public:
  cvariable_rangle() : cvariable(10, stretchy_info::none) {}
};

extern const cvariable_langle cvariable_langle_behaviour;
extern const cvariable_rangle cvariable_rangle_behaviour;
