#pragma once

#include "stretchy/cvariable.h"

// Stretchy arrows and harpoons over or under a label.

class cvariable_leftarrow final : public cvariable {
 public:
  cvariable_leftarrow() : cvariable(29, stretchy_info::none) {}
};

class cvariable_rightarrow final : public cvariable {
 public:
  cvariable_rightarrow() : cvariable(30, stretchy_info::none) {}
};

class cvariable_leftrightarrow final : public cvariable {
 public:
  cvariable_leftrightarrow() : cvariable(31, stretchy_info::none) {}
};

class cvariable_sright_lleft_arrows final : public cvariable {
 public:
  cvariable_sright_lleft_arrows() : cvariable(45, stretchy_info::none) {}
};

class cvariable_lright_sleft_arrows final : public cvariable {
 public:
  cvariable_lright_sleft_arrows() : cvariable(46, stretchy_info::none) {}
};

class cvariable_lright_lleft_arrows final : public cvariable {
 public:
  cvariable_lright_lleft_arrows() : cvariable(47, stretchy_info::none) {}
};

class cvariable_sright_lleft_harpoons final : public cvariable {
 public:
  cvariable_sright_lleft_harpoons() : cvariable(48, stretchy_info::none) {}
};

class cvariable_lright_sleft_harpoons final : public cvariable {
 public:
  cvariable_lright_sleft_harpoons() : cvariable(49, stretchy_info::none) {}
};

class cvariable_lright_lleft_harpoons final : public cvariable {
 public:
  cvariable_lright_lleft_harpoons() : cvariable(50, stretchy_info::none) {}
};

class cvariable_left_harpoon_up final : public cvariable {
 public:
  cvariable_left_harpoon_up() : cvariable(51, stretchy_info::none) {}
};

class cvariable_left_harpoon_down final : public cvariable {
 public:
  cvariable_left_harpoon_down() : cvariable(52, stretchy_info::none) {}
};

class cvariable_right_harpoon_up final : public cvariable {
 public:
  cvariable_right_harpoon_up() : cvariable(53, stretchy_info::none) {}
};

class cvariable_right_harpoon_down final : public cvariable {
 public:
  cvariable_right_harpoon_down() : cvariable(54, stretchy_info::none) {}
};

extern const cvariable_leftarrow cvariable_leftarrow_behaviour;
extern const cvariable_rightarrow cvariable_rightarrow_behaviour;
extern const cvariable_leftrightarrow cvariable_leftrightarrow_behaviour;
extern const cvariable_sright_lleft_arrows cvariable_sright_lleft_arrows_behaviour;
extern const cvariable_lright_sleft_arrows cvariable_lright_sleft_arrows_behaviour;
extern const cvariable_lright_lleft_arrows cvariable_lright_lleft_arrows_behaviour;
extern const cvariable_sright_lleft_harpoons cvariable_sright_lleft_harpoons_behaviour;
extern const cvariable_lright_sleft_harpoons cvariable_lright_sleft_harpoons_behaviour;
extern const cvariable_lright_lleft_harpoons cvariable_lright_lleft_harpoons_behaviour;
extern const cvariable_left_harpoon_up cvariable_left_harpoon_up_behaviour;
extern const cvariable_left_harpoon_down cvariable_left_harpoon_down_behaviour;
extern const cvariable_right_harpoon_up cvariable_right_harpoon_up_behaviour;
extern const cvariable_right_harpoon_down cvariable_right_harpoon_down_behaviour;
