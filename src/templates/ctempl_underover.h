#pragma once

#include "templates/ctempl.h"

// Scripts under and over a base, and a bar under a slot.
class ctempl_under_over_script final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_under_script final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_over_script final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_under final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_under_over_script ctempl_under_over_script_behaviour;
extern const ctempl_under_script ctempl_under_script_behaviour;
extern const ctempl_over_script ctempl_over_script_behaviour;
extern const ctempl_under ctempl_under_behaviour;
