#include <array>

#include "model/elements/celem_control_marks.h"
#include "model/elements/celem_controls.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/owntext/qjf_writer.h"
#include "platform/canvas.h"

namespace {

// The triangle's corners over the box at (0, 0): no width, 2 pt high, reaching 1 pt to either side.
myrect align_mark(std::int32_t rate) { return {rate / -100, 0, rate / 100, rate / 50}; }

}  // namespace

ceq_ptr celem_align::create() { return ceq::create(kind_align, 0, 0); }

void celem_align::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const auto r = static_cast<std::int32_t>(eqn.view_rate);
  // No width, 2 pt high; the extent holds the mark's one-pixel outline.
  node->box.set(0, 0, 0, r / 50);
  node->extent = hairline_extent(align_mark(r));
  node->baseline = r / 50;
}

ceq_ptr celem_align::read_element(ceqn_import_mgr& /*reader*/, std::uint32_t level) const {
  ceq_ptr node = create();
  node->level = level;
  return node;
}

ceq* celem_align::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "&");
  return node->next;
}

void celem_align::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  const auto r = static_cast<std::int32_t>(eqn.view_rate);
  myrect m = align_mark(r);
  m.offset(node->box.left, node->box.top);
  // A triangle pointing up, its base on the box's bottom.
  const std::array<platform::point, 4> triangle = {{
      {m.left, m.bottom},
      {m.right, m.bottom},
      {(m.left + m.right) / 2, m.bottom - r / 50},
      {m.left, m.bottom},
  }};
  dc.draw_polyline(control_mark_pen(control_mark_grey), triangle);
}
