#pragma once

#include "stretchy/cvariable.h"

// Horizontal braces, brackets and parentheses over or under a slot, and the wide hat and tilde.

class cvariable_overbrace final : public cvariable {
 public:
  cvariable_overbrace() : cvariable(15, stretchy_info::stretch) {}
};

class cvariable_underbrace final : public cvariable {
 public:
  cvariable_underbrace() : cvariable(16, stretchy_info::stretch) {}
};

class cvariable_overbracket final : public cvariable {
 public:
  cvariable_overbracket() : cvariable(17, stretchy_info::stretch) {}
};

class cvariable_underbracket final : public cvariable {
 public:
  cvariable_underbracket() : cvariable(18, stretchy_info::stretch) {}
};

class cvariable_overparen final : public cvariable {
 public:
  cvariable_overparen() : cvariable(19, stretchy_info::stretch) {}
};

class cvariable_underparen final : public cvariable {
 public:
  cvariable_underparen() : cvariable(20, stretchy_info::stretch) {}
};

class cvariable_overtilde final : public cvariable {
 public:
  cvariable_overtilde() : cvariable(41, stretchy_info::stretch) {}
};

class cvariable_overhat final : public cvariable {
 public:
  cvariable_overhat() : cvariable(42, stretchy_info::stretch) {}
};

extern const cvariable_overbrace cvariable_overbrace_behaviour;
extern const cvariable_underbrace cvariable_underbrace_behaviour;
extern const cvariable_overbracket cvariable_overbracket_behaviour;
extern const cvariable_underbracket cvariable_underbracket_behaviour;
extern const cvariable_overparen cvariable_overparen_behaviour;
extern const cvariable_underparen cvariable_underparen_behaviour;
extern const cvariable_overtilde cvariable_overtilde_behaviour;
extern const cvariable_overhat cvariable_overhat_behaviour;
