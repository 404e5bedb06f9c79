#include "model/elements/celem_control_marks.h"
#include "model/elements/celem_control_metrics.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/owntext/qjf_writer.h"
#include "platform/canvas.h"

namespace {

ceq_ptr read_strut(ceq_ptr (*create)(), std::uint32_t level) {
  ceq_ptr node = create();
  node->level = level;
  return node;
}

// A vertical line down the box with ticks of one point either side at its ends. A one-pixel line
// stops short of its end point, so a tick ends a pixel past the stem's last pixel to its right:
// it then reaches as far right of the stem as left of it.
void draw_i_beam(platform::canvas& dc, const ceqn& eqn, const ceq& node) {
  const myrect& m = node.box;
  const auto pt = static_cast<std::int32_t>(control_metrics_of(eqn, &node).point);
  const platform::pen pen = control_mark_pen(control_mark_grey);
  dc.draw_line(pen, {m.left - pt, m.top}, {m.left + pt + 1, m.top});
  dc.draw_line(pen, {m.left, m.top}, {m.left, m.bottom});
  dc.draw_line(pen, {m.left - pt, m.bottom}, {m.left + pt + 1, m.bottom});
}

// The ink of an I-beam over a box of the height at (0, 0): the ticks ink a point either side of
// the stem's column and the one-pixel pen inks the row of the bottom tick.
myrect i_beam_extent(const celem_control_metrics& m, int height) {
  const auto pt = static_cast<std::int32_t>(m.point);
  return {-pt, 0, pt + 1, height + 1};
}

}  // namespace

ceq_ptr celem_mathstrut::create() { return ceq::create(kind_mathstrut, 0, 0); }

void celem_mathstrut::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const celem_control_metrics m = control_metrics_of(eqn, node);
  const auto pt = static_cast<std::int32_t>(m.point);
  node->box.set(0, 0, 0, m.ascent + m.descent);
  node->extent.set(-pt, 0, pt, m.ascent + m.descent);
  node->baseline = m.ascent;
}

ceq_ptr celem_mathstrut::read_element(ceqn_import_mgr& /*reader*/, std::uint32_t level) const {
  return read_strut(&create, level);
}

ceq* celem_mathstrut::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\MS");
  return node->next;
}

void celem_mathstrut::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  const myrect m = control_mark_rect(*node);
  const int x = (m.left + m.right) / 2;
  dc.draw_line(control_mark_pen(control_mark_grey), {x, m.top}, {x, m.bottom});
}

ceq_ptr celem_mathstrut_ascent::create() { return ceq::create(kind_mathstrut_ascent, 0, 0); }

void celem_mathstrut_ascent::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const celem_control_metrics m = control_metrics_of(eqn, node);
  node->box.set(0, 0, 0, m.ascent);
  node->extent = i_beam_extent(m, m.ascent);
  node->baseline = m.ascent;
}

ceq_ptr celem_mathstrut_ascent::read_element(ceqn_import_mgr& /*reader*/, std::uint32_t level) const {
  return read_strut(&create, level);
}

ceq* celem_mathstrut_ascent::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\MSA");
  return node->next;
}

void celem_mathstrut_ascent::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  draw_i_beam(dc, eqn, *node);
}

ceq_ptr celem_mathstrut_descent::create() { return ceq::create(kind_mathstrut_descent, 0, 0); }

void celem_mathstrut_descent::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const celem_control_metrics m = control_metrics_of(eqn, node);
  node->box.set(0, 0, 0, m.descent);
  node->extent = i_beam_extent(m, m.descent);
  node->baseline = 0;
}

ceq_ptr celem_mathstrut_descent::read_element(ceqn_import_mgr& /*reader*/, std::uint32_t level) const {
  return read_strut(&create, level);
}

ceq* celem_mathstrut_descent::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\MSD");
  return node->next;
}

void celem_mathstrut_descent::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  draw_i_beam(dc, eqn, *node);
}
