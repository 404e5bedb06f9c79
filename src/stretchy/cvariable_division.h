#pragma once

#include "stretchy/cvariable.h"

// Long-division and angle-division signs.

class cvariable_division final : public cvariable {
 public:
  cvariable_division() : cvariable(32, stretchy_info::none) {}
};

class cvariable_rdivision final : public cvariable {
 public:
  cvariable_rdivision() : cvariable(35, stretchy_info::none) {}
};

class cvariable_angle_division final : public cvariable {
 public:
  cvariable_angle_division() : cvariable(55, stretchy_info::none) {}
};

class cvariable_angle_division_variable final : public cvariable {
 public:
  cvariable_angle_division_variable() : cvariable(56, stretchy_info::none) {}
};

extern const cvariable_division cvariable_division_behaviour;
extern const cvariable_rdivision cvariable_rdivision_behaviour;
extern const cvariable_angle_division cvariable_angle_division_behaviour;
extern const cvariable_angle_division_variable cvariable_angle_division_variable_behaviour;
