#pragma once

#include "templates/ctempl.h"

// Scripts on the left of what follows them.
class ctempl_lsubscript_lsuperscript final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_lsubscript final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_lsuperscript final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_lsubscript_lsuperscript ctempl_lsubscript_lsuperscript_behaviour;
extern const ctempl_lsubscript ctempl_lsubscript_behaviour;
extern const ctempl_lsuperscript ctempl_lsuperscript_behaviour;
