#pragma once

#include "templates/ctempl.h"

// Integrals with boxed limits.
class ctempl_int_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_int_sub_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_int_sub_super_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_int_under_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_int_under_over_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_int_box ctempl_int_box_behaviour;
extern const ctempl_int_sub_box ctempl_int_sub_box_behaviour;
extern const ctempl_int_sub_super_box ctempl_int_sub_super_box_behaviour;
extern const ctempl_int_under_box ctempl_int_under_box_behaviour;
extern const ctempl_int_under_over_box ctempl_int_under_over_box_behaviour;
