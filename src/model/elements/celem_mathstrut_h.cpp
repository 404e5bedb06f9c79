#include "model/elements/celem_control_marks.h"
#include "model/elements/celem_control_metrics.h"
#include "model/elements/celem_control_reading.h"
#include "model/elements/celem_control_writing.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_writer.h"
#include "platform/canvas.h"

ceq_ptr celem_mathstrut_h::create(std::uint32_t code) { return ceq::create(kind_mathstrut_h, 0, code); }

namespace {

// The mark's line over the box at (0, 0): as wide as the strut, 2 pt high, on the ascent; its
// tick reaches as far again below the line.
myrect strut_mark(const celem_control_metrics& m) {
  return {0, m.ascent - static_cast<std::int32_t>(2.0f * m.point), static_cast<std::int32_t>(m.view_size), m.ascent};
}

}  // namespace

void celem_mathstrut_h::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const celem_control_metrics m = control_metrics_of(eqn, node);
  // Takes no room itself: the next character takes the extent's width and aligns in it. The
  // extent reaches down to the one-pixel tick's last row.
  node->box.set(0, 0, 0, 0);
  const myrect mark = strut_mark(m);
  node->extent = {mark.left, mark.top, mark.right, mark.bottom + mark.height() + 1};
  node->baseline = m.ascent;
}

// "\MSH[...](code)": the attribute list is read but not applied; the node stays at level 0.
ceq_ptr celem_mathstrut_h::read_element(ceqn_import_mgr& reader, std::uint32_t /*level*/) const {
  return read_control_element([&] {
    read_optional_attributes(reader, flag_explicit_level);
    const qjf_list items = read_control_items(reader, 1);
    const std::int32_t code = ceqn_import_mgr::read_integer(items[0]);
    if (code != align_centre && code != align_left && code != align_right) throw qjf_error_syntax;
    ceq_ptr node = create(static_cast<std::uint32_t>(code));
    return node;
  });
}

ceq* celem_mathstrut_h::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\MSH(");
  append_control_number(text, node->code);
  qjf_append(text, ")");
  return node->next;
}

void celem_mathstrut_h::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  myrect m = strut_mark(control_metrics_of(eqn, node));
  m.offset(node->box.left, node->box.top);
  const std::int32_t tick = m.height();
  const platform::pen pen = control_mark_pen(control_mark_grey);
  dc.draw_line(pen, {m.left, m.bottom}, {m.right, m.bottom});
  // The tick shows where the next character aligns: the middle, the left or the right.
  switch (node->code) {
    case align_left:
      dc.draw_line(pen, {m.left + 1, m.bottom}, {m.left + 1 + tick, m.bottom + tick});
      break;
    case align_right:
      dc.draw_line(pen, {m.right - 1, m.bottom}, {m.right - 1 - tick, m.bottom + tick});
      break;
    default: {
      const int x = (m.left + m.right) / 2;
      dc.draw_line(pen, {x, m.bottom}, {x, m.bottom + tick});
      break;
    }
  }
}
