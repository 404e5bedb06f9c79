#pragma once

#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// An angle bracket beside a fence slot: a chevron of straight strokes as tall as the fence.
class cvariable_angle : public cvariable {
 public:
  enum class opening { right, left };  // a left bracket opens to the right

  constexpr cvariable_angle(std::int32_t code, opening facing) : cvariable(code, stretchy_info::none), facing_(facing) {}

  // Sizes the bracket for the template's slot box and alignment like a bracket fence, with a
  // width of a quarter em (or a seventh of a tall slot's ink); the centred modes also set the
  // slot's baseline. Nothing without a node, a parent or a slot. The stroke thickness is the
  // template's to store.
  void fit_size(ceqn& eqn, ceq* node, ceq* slot) const;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;

 private:
  opening facing_;
};

class cvariable_langle final : public cvariable_angle {
 public:
  cvariable_langle() : cvariable_angle(stretchy_langle, opening::right) {}
};

class cvariable_rangle final : public cvariable_angle {
 public:
  cvariable_rangle() : cvariable_angle(stretchy_rangle, opening::left) {}
};

extern const cvariable_langle cvariable_langle_behaviour;
extern const cvariable_rangle cvariable_rangle_behaviour;
