/*
 * Tells whether marks show and shifts a node's box-relative extent to where it is drawn.
 */
#include "model/elements/celem_control_marks.h"

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"

bool controls_shown(const ceqn& eqn) {
  return eqn.view_options.show_controls != 0;
}

myrect control_mark_rect(const ceq& node) {
  myrect r = node.extent;
  r.offset(node.box.left, node.box.top);
  return r;
}
