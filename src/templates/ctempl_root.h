#pragma once

#include "templates/ctempl.h"

// Roots: square roots and roots with an index, also right to left.
class ctempl_sqrt final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_root_of final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_rsqrt final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_rroot_of final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_sqrt ctempl_sqrt_behaviour;
extern const ctempl_root_of ctempl_root_of_behaviour;
extern const ctempl_rsqrt ctempl_rsqrt_behaviour;
extern const ctempl_rroot_of ctempl_rroot_of_behaviour;
