#pragma once

#include "core/myrect.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// Slanted strokes across or between slots; the template sizes them and stores the stroke
// thickness in the character-code field (below 2 draws as 1). On screen a stroke is a band of
// that horizontal width; in a metafile, a line of that width.

class cvariable_slash final : public cvariable {
 public:
  cvariable_slash() : cvariable(stretchy_slash, stretchy_info::none) {}

  // From the top-right corner to the bottom-left one.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_backslash final : public cvariable {
 public:
  cvariable_backslash() : cvariable(stretchy_backslash, stretchy_info::none) {}

  // From the top-left corner to the bottom-right one.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

class cvariable_cross final : public cvariable {
 public:
  cvariable_cross() : cvariable(stretchy_cross, stretchy_info::none) {}

  // The slash, then the backslash over it.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The ink of a stroke over its box at (0, 0): the band's one-pixel edge inks the column and row
// through the box's right and bottom edges.
myrect slash_extent(const myrect& box);

extern const cvariable_slash cvariable_slash_behaviour;
extern const cvariable_backslash cvariable_backslash_behaviour;
extern const cvariable_cross cvariable_cross_behaviour;
