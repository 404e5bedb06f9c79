#pragma once

#include "templates/ctempl.h"

// Long divisions, with and without a quotient, also right to left.
class ctempl_division final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_division_quotient final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_rdivision final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_rdivision_quotient final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_angle_division final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_division ctempl_division_behaviour;
extern const ctempl_division_quotient ctempl_division_quotient_behaviour;
extern const ctempl_rdivision ctempl_rdivision_behaviour;
extern const ctempl_rdivision_quotient ctempl_rdivision_quotient_behaviour;
extern const ctempl_angle_division ctempl_angle_division_behaviour;
