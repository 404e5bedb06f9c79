#pragma once

#include "stretchy/cvariable.h"

// Stretchy integral signs; the node keeps the number of signs drawn side by side.

class cvariable_integral final : public cvariable_counted {
 public:
  cvariable_integral() : cvariable_counted(1, stretchy_info::stretch) {}
};

class cvariable_ointegral final : public cvariable_counted {
 public:
  cvariable_ointegral() : cvariable_counted(2, stretchy_info::stretch) {}
};

class cvariable_oint_arrow_r final : public cvariable_counted {
 public:
  cvariable_oint_arrow_r() : cvariable_counted(43, stretchy_info::stretch) {}
};

class cvariable_oint_arrow_l final : public cvariable_counted {
 public:
  cvariable_oint_arrow_l() : cvariable_counted(44, stretchy_info::stretch) {}
};

extern const cvariable_integral cvariable_integral_behaviour;
extern const cvariable_ointegral cvariable_ointegral_behaviour;
extern const cvariable_oint_arrow_r cvariable_oint_arrow_r_behaviour;
extern const cvariable_oint_arrow_l cvariable_oint_arrow_l_behaviour;
