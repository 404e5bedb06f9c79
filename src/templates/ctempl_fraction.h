#pragma once

#include "templates/ctempl.h"

// Fractions: stacked, diagonal and slashed.
class ctempl_vertical_fraction final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_script_vertical_fraction final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_diagonal_fraction final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_script_diagonal_fraction final : public ctempl {
 public:
  using ctempl::ctempl;
};

class ctempl_slash_fraction final : public ctempl {
 public:
  using ctempl::ctempl;
};

extern const ctempl_vertical_fraction ctempl_vertical_fraction_behaviour;
extern const ctempl_script_vertical_fraction ctempl_script_vertical_fraction_behaviour;
extern const ctempl_diagonal_fraction ctempl_diagonal_fraction_behaviour;
extern const ctempl_script_diagonal_fraction ctempl_script_diagonal_fraction_behaviour;
extern const ctempl_slash_fraction ctempl_slash_fraction_behaviour;
