#pragma once

#include "templates/ctempl.h"

// Slots for big operators with limits beside or under and over them.
class ctempl_op_sub_super final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_sub final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_super final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_under_over final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_under final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_op_over final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_op_sub_super ctempl_op_sub_super_behaviour;
extern const ctempl_op_sub ctempl_op_sub_behaviour;
extern const ctempl_op_super ctempl_op_super_behaviour;
extern const ctempl_op_under_over ctempl_op_under_over_behaviour;
extern const ctempl_op_under ctempl_op_under_behaviour;
extern const ctempl_op_over ctempl_op_over_behaviour;
