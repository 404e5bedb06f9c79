#pragma once

#include "templates/ctempl.h"

// Big operators with boxed limits.
class ctempl_op_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_sub_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_sub_super_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_under_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_under_over_box final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_op_box ctempl_op_box_behaviour;
extern const ctempl_op_sub_box ctempl_op_sub_box_behaviour;
extern const ctempl_op_sub_super_box ctempl_op_sub_super_box_behaviour;
extern const ctempl_op_under_box ctempl_op_under_box_behaviour;
extern const ctempl_op_under_over_box ctempl_op_under_over_box_behaviour;
