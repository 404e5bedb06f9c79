#pragma once

#include "templates/ctempl.h"

// Frames and overlays: a bar over a slot, stacked relations, negation and boxes.
class ctempl_over final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_buildrel final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_negate final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_over ctempl_over_behaviour;
extern const ctempl_buildrel ctempl_buildrel_behaviour;
extern const ctempl_negate ctempl_negate_behaviour;
extern const ctempl_box ctempl_box_behaviour;
