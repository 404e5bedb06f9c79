#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable.h"

class ceq;
class ceqn;
class ceqn_draw;

namespace platform {
class canvas;
}

// The frame of a boxed slot; its cinfo_boxstyle keeps the frame style, written with the code.
class cvariable_box final : public cvariable_with_value {
 public:
  cvariable_box() : cvariable_with_value(stretchy_box, stretchy_info::boxstyle) {}

  ceq_ptr create(std::int32_t style) const;

  // Sizes the frame around the laid-out content, sets its baseline and stroke thickness (the
  // character-code field) and moves the content inside it. Nothing without a node, a parent or
  // the content.
  void fit_size(ceqn& eqn, ceq* node, ceq* content) const;
  // The outline in the node's colour; the node's box is absolute.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Fills the frame's shape with its background colour before the template's children are
  // drawn. The template's box is absolute, the frame's still relative to it. Nothing unless the
  // background colour id is above 1 and the equation's colour table holds it.
  static void draw_background(platform::canvas& dc, const ceqn& eqn, const ceq* templ, const ceq* node);

 protected:
  ceq_ptr create_with(std::int32_t value) const override;
  std::uint32_t stored_value(const ceq* node) const override;
};

extern const cvariable_box cvariable_box_behaviour;
