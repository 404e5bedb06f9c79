#pragma once

#include <cstdint>

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// Stretchy integral signs; the node keeps the number of signs drawn side by side. The glyphs
// follow the equation's "\INT" design.

// The number of signs a node draws: its count, kept to 1-64 so that no stored count can make a
// negative or overflowing width or stall the painter.
int integral_sign_count(const ceq* node);

// The behaviour the four sign classes share: the signs as fit_size chose them (whole glyph or
// pieces), then the class's ring across them.
class cvariable_integral_sign : public cvariable_counted {
 public:
  using cvariable_counted::cvariable_counted;

  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_integral final : public cvariable_integral_sign {
 public:
  cvariable_integral() : cvariable_integral_sign(stretchy_integral, stretchy_info::stretch) {}

  // Sizes a sign of any of the four classes to its integrand: height, whole glyph or pieces,
  // width for the number of signs and the baseline; a multi-line integrand's baseline is moved
  // to line up with the sign. Nothing without a node, a parent or an integrand.
  void fit_size(ceqn& eqn, ceq* node, ceq* integrand) const;
};

class cvariable_ointegral final : public cvariable_integral_sign {
 public:
  cvariable_ointegral() : cvariable_integral_sign(stretchy_ointegral, stretchy_info::stretch) {}
};

class cvariable_oint_arrow_r final : public cvariable_integral_sign {
 public:
  cvariable_oint_arrow_r() : cvariable_integral_sign(stretchy_oint_arrow_r, stretchy_info::stretch) {}
};

class cvariable_oint_arrow_l final : public cvariable_integral_sign {
 public:
  cvariable_oint_arrow_l() : cvariable_integral_sign(stretchy_oint_arrow_l, stretchy_info::stretch) {}
};

extern const cvariable_integral cvariable_integral_behaviour;
extern const cvariable_ointegral cvariable_ointegral_behaviour;
extern const cvariable_oint_arrow_r cvariable_oint_arrow_r_behaviour;
extern const cvariable_oint_arrow_l cvariable_oint_arrow_l_behaviour;
