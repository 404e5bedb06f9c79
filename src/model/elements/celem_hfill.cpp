/*
 * A childless control node of no width, written as \HF, that shows on screen only as a vertical
 * line while the equation's controls are shown. Writing returns the next sibling, where the caller
 * goes on.
 */
#include "model/elements/celem_control_marks.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/owntext/qjf_writer.h"
#include "platform/canvas.h"

ceq_ptr celem_hfill::create() { return ceq::create(kind_hfill, 0, 0); }

void celem_hfill::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  // The rate is cut to a whole number before the integer division: 120 gives 2, and below 50 the
  // height is 0.
  const auto height = static_cast<std::int32_t>(eqn.view_rate) / 50;
  node->box.set(0, 0, 0, height);
  node->extent.set(0, 0, 0, height);
  node->baseline = height;
}

ceq_ptr celem_hfill::read_element(ceqn_import_mgr& /*reader*/, std::uint32_t level) const {
  ceq_ptr node = create();
  node->level = level;
  return node;
}

ceq* celem_hfill::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\HF");
  return node->next;
}

void celem_hfill::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  const myrect m = control_mark_rect(*node);
  const int x = (m.left + m.right) / 2;
  dc.draw_line(control_mark_pen(control_mark_grey), {x, m.top}, {x, m.bottom});
}
