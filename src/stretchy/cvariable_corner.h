#pragma once

#include "stretchy/cvariable.h"

// Corner fences.

class cvariable_ulcorner final : public cvariable {
 public:
  cvariable_ulcorner() : cvariable(63, stretchy_info::stretch) {}
};

class cvariable_urcorner final : public cvariable {
 public:
  cvariable_urcorner() : cvariable(64, stretchy_info::stretch) {}
};

class cvariable_llcorner final : public cvariable {
 public:
  cvariable_llcorner() : cvariable(65, stretchy_info::stretch) {}
};

class cvariable_lrcorner final : public cvariable {
 public:
  cvariable_lrcorner() : cvariable(66, stretchy_info::stretch) {}
};

class cvariable_ullcorner final : public cvariable {
 public:
  cvariable_ullcorner() : cvariable(67, stretchy_info::stretch) {}
};

class cvariable_ulrcorner final : public cvariable {
 public:
  cvariable_ulrcorner() : cvariable(68, stretchy_info::stretch) {}
};

extern const cvariable_ulcorner cvariable_ulcorner_behaviour;
extern const cvariable_urcorner cvariable_urcorner_behaviour;
extern const cvariable_llcorner cvariable_llcorner_behaviour;
extern const cvariable_lrcorner cvariable_lrcorner_behaviour;
extern const cvariable_ullcorner cvariable_ullcorner_behaviour;
extern const cvariable_ulrcorner cvariable_ulrcorner_behaviour;
