#pragma once

#include "templates/ctempl.h"

// Arrows with slots under and over them, and arrows under, over or through a slot.
class ctempl_arrow_under_over_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_arrow_under_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_arrow_over_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_underarrow final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_overarrow final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_centerarrow final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_arrow_under_over_box ctempl_arrow_under_over_box_behaviour;
extern const ctempl_arrow_under_box ctempl_arrow_under_box_behaviour;
extern const ctempl_arrow_over_box ctempl_arrow_over_box_behaviour;
extern const ctempl_underarrow ctempl_underarrow_behaviour;
extern const ctempl_overarrow ctempl_overarrow_behaviour;
extern const ctempl_centerarrow ctempl_centerarrow_behaviour;
