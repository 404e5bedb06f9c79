#pragma once

#include "templates/ctempl.h"

// Scripts on the right of their base.
class ctempl_subscript_superscript final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_subscript final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_superscript final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_subscript_superscript ctempl_subscript_superscript_behaviour;
extern const ctempl_subscript ctempl_subscript_behaviour;
extern const ctempl_superscript ctempl_superscript_behaviour;
