#pragma once

#include "templates/ctempl.h"

// Accents on the left of, over or on the right of a slot.
class ctempl_left_accent final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_upper_accent final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_right_accent final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_left_accent ctempl_left_accent_behaviour;
extern const ctempl_upper_accent ctempl_upper_accent_behaviour;
extern const ctempl_right_accent ctempl_right_accent_behaviour;
