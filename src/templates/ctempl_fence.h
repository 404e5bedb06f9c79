#pragma once

#include "templates/ctempl.h"

// Fences: a pair of stretchy delimiters, one delimiter or a middle bar around a slot.
class ctempl_left_right final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_left final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_right final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_mid final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_left_right ctempl_left_right_behaviour;
extern const ctempl_left ctempl_left_behaviour;
extern const ctempl_right ctempl_right_behaviour;
extern const ctempl_mid ctempl_mid_behaviour;
