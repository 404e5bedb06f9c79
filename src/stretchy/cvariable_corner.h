#pragma once

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// A corner fence: an upper corner, a lower corner or both, on the left or right side. Sized as a
// left double square bracket, as wide as that bracket's glyph, with strokes of the line
// thickness.
class cvariable_corner : public cvariable {
 public:
  enum class side { left, right };
  enum class ends { upper, lower, both };

  constexpr cvariable_corner(std::int32_t code, side on, ends at)
      : cvariable(code, stretchy_info::stretch), side_(on), ends_(at) {}

  // Stores the stroke thickness in the node's character-code field, then sizes the side as a
  // left double square bracket. Nothing without a node, a parent or a slot.
  void fit_size(ceqn& eqn, ceq* node, ceq* slot) const;
  // Each corner is a line with a pen of the stroke's width, inset by half the stroke.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;

 private:
  side side_;
  ends ends_;
};

class cvariable_ulcorner final : public cvariable_corner {
 public:
  cvariable_ulcorner() : cvariable_corner(stretchy_ulcorner, side::left, ends::upper) {}
};

class cvariable_urcorner final : public cvariable_corner {
 public:
  cvariable_urcorner() : cvariable_corner(stretchy_urcorner, side::right, ends::upper) {}
};

class cvariable_llcorner final : public cvariable_corner {
 public:
  cvariable_llcorner() : cvariable_corner(stretchy_llcorner, side::left, ends::lower) {}
};

class cvariable_lrcorner final : public cvariable_corner {
 public:
  cvariable_lrcorner() : cvariable_corner(stretchy_lrcorner, side::right, ends::lower) {}
};

class cvariable_ullcorner final : public cvariable_corner {
 public:
  cvariable_ullcorner() : cvariable_corner(stretchy_ullcorner, side::left, ends::both) {}
};

class cvariable_ulrcorner final : public cvariable_corner {
 public:
  cvariable_ulrcorner() : cvariable_corner(stretchy_ulrcorner, side::right, ends::both) {}
};

extern const cvariable_ulcorner cvariable_ulcorner_behaviour;
extern const cvariable_urcorner cvariable_urcorner_behaviour;
extern const cvariable_llcorner cvariable_llcorner_behaviour;
extern const cvariable_lrcorner cvariable_lrcorner_behaviour;
extern const cvariable_ullcorner cvariable_ullcorner_behaviour;
extern const cvariable_ulrcorner cvariable_ulrcorner_behaviour;
