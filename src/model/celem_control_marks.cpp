/*
 * Answers whether marks for control elements are shown and where a node's mark lies.
 */
#include "model/celem_control_marks.h"

#include "editing/ceqn_editor.h"
#include "model/ceq.h"
#include "model/ceqn.h"

// Only a ceqn_editor has the setting; for another kind of ceqn the cast gives null and the answer
// is false.
bool controls_shown(const ceqn& eqn) {
  const auto* const editor = dynamic_cast<const ceqn_editor*>(&eqn);
  return editor != nullptr && editor->show_controls != 0;
}

// Shifts the extent by the box's corner: an extent starting at left 2 in a box at left 10 gives
// 12.
myrect control_mark_rect(const ceq& node) {
  myrect r = node.extent;
  r.offset(node.box.left, node.box.top);
  return r;
}
