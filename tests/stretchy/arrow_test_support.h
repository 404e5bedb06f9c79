#pragma once

#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "stretchy/cvariable_arrow.h"
#include "stretchy_test_support.h"

namespace arrow_test {

// The shape with another scale value.
inline ceqn_glyph with_scale(const ceqn_glyph& shape, std::int32_t scale) {
  return ceqn_glyph(scale, shape.width(), shape.height(), {shape.points().begin(), shape.points().end()});
}

// An equation with the built-in arrowheads at 800 %, where one arrowhead unit is 8/33 view units
// at the Full size, and a template at the Full size level to own the arrows.
class arrow_fixture {
 protected:
  arrow_fixture() { eqn.view_rate = 800; }

  // A node of the class inside the template, sized for the wanted length.
  stretchy_test::owned_tree fitted(const cvariable_arrow& arrow, std::uint32_t length) {
    stretchy_test::owned_tree node(arrow.create());
    node->parent = &parent;
    arrow.fit_size(eqn, node.get(), length);
    return node;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  ceq parent{kind_template, 0, 0};
};

}  // namespace arrow_test
