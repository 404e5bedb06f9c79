#pragma once

#include "templates/ctempl.h"

// Horizontal braces over or under a slot and wide accents.
class ctempl_upper_horizontal final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_lower_horizontal final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_wide final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_upper_horizontal ctempl_upper_horizontal_behaviour;
extern const ctempl_lower_horizontal ctempl_lower_horizontal_behaviour;
extern const ctempl_wide ctempl_wide_behaviour;
