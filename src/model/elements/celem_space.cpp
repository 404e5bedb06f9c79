#include <algorithm>
#include <array>

#include "core/rounding.h"
#include "model/elements/celem_control_marks.h"
#include "model/elements/celem_control_metrics.h"
#include "model/elements/celem_control_reading.h"
#include "model/elements/celem_control_writing.h"
#include "model/elements/celem_controls.h"
#include "model/elements/celem_space_font.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_writer.h"
#include "platform/canvas.h"

namespace {

bool is_negative_type(std::uint32_t type) { return type >= celem_space::first_negative_type; }

std::int32_t space_advance_width(const ceqn& eqn, const ceq& node, float point) {
  if (node.subtype == 0) return static_cast<std::int32_t>(point);
  // A negative space at the start of a row takes no room.
  if (is_negative_type(node.subtype) && node.prev == nullptr) return 0;
  celem_space_font font;
  const auto view_size = static_cast<float>(eqn.node_view_size(&node));
  const float width = space_width(static_cast<int>(node.subtype), view_size, eqn.view_rate, font);
  // Negative widths round by their size, as positive ones do: a -1 pt space stays 1 unit wide at
  // 100 percent instead of rounding up to nothing.
  return width < 0.0f ? -round_to_int(-width) : round_to_int(width);
}

// The ink of the mark over the box at (0, 0): the one-point space's V reaches the column at its
// right; a negative space's open box runs right to left from one pixel left of the box.
myrect space_mark_extent(const ceq& node) {
  const myrect& b = node.box;
  if (node.subtype == 0) return {b.left, b.top, b.right + 1, b.bottom};
  if (is_negative_type(node.subtype)) {
    return {std::min(b.left, b.right) - 1, b.top, std::max(b.left, b.right), b.bottom};
  }
  return b;
}

}  // namespace

ceq_ptr celem_space::create(std::uint32_t type) { return ceq::create(kind_space, type, 0); }

void celem_space::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const celem_control_metrics m = control_metrics_of(eqn, node);
  const std::int32_t g = round_to_int(m.view_size * (100.0f - m.displacement) / 100.0f);
  const auto half_g = static_cast<float>(round_to_int(static_cast<float>(g) / 2.0f));
  const auto h = static_cast<std::int32_t>(half_g > m.point ? half_g : m.point);
  const std::int32_t w = space_advance_width(eqn, *node, m.point);
  node->box.set(0, 0, w, h);
  node->extent = space_mark_extent(*node);
  node->baseline = h;
}

// "\SP[...](type)": a type past the table gives no node; the attribute list gives the nudge and
// an explicit size level.
ceq_ptr celem_space::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_control_element([&]() -> ceq_ptr {
    const ceq_attrib attrib = read_optional_attributes(reader, flag_explicit_level);
    const qjf_list items = read_control_items(reader, 1);
    const auto type = static_cast<std::uint32_t>(ceqn_import_mgr::read_integer(items[0]));
    if (type >= type_count) return nullptr;
    ceq_ptr node = create(type);
    node->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
    const bool explicit_level = (attrib.mask & flag_explicit_level) != 0;
    node->set_flags(flag_explicit_level, explicit_level);
    node->level = explicit_level ? static_cast<std::uint32_t>(attrib.level) : level;
    return node;
  });
}

// The nudge and an explicit size level go into an attribute list "[x,y,level]", the positions the
// reader takes back; empty positions stand for none.
ceq* celem_space::write(ceqn_export_mgr& /*writer*/, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\SP");
  const bool explicit_level = (node->flags & flag_explicit_level) != 0;
  if (node->nudge().x != 0 || node->nudge().y != 0 || explicit_level) {
    qjf_append(text, "[");
    if (node->nudge().x != 0) append_control_number(text, node->nudge().x);
    qjf_append(text, ",");
    if (node->nudge().y != 0) append_control_number(text, node->nudge().y);
    qjf_append(text, ",");
    if (explicit_level) append_control_number(text, static_cast<std::int64_t>(node->level));
    qjf_append(text, "]");
  }
  qjf_append(text, "(");
  append_control_number(text, node->subtype);
  qjf_append(text, ")");
  return node->next;
}

void celem_space::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr || !controls_shown(eqn)) return;
  const myrect& m = node->box;
  const auto k = static_cast<std::int32_t>(2 * (eqn.view_rate / 100));
  if (node->subtype == 0) {
    // An inverted V: the one-point space.
    const platform::pen pen = control_mark_pen(control_mark_grey);
    const platform::point apex{(m.left + m.right) / 2, m.bottom - k};
    dc.draw_line(pen, apex, {m.left, m.bottom - 1});
    dc.draw_line(pen, apex, {m.right, m.bottom - 1});
    return;
  }
  // An open box; red and one pixel further left for a negative space.
  const bool negative = is_negative_type(node->subtype);
  const int left = negative ? m.left - 1 : m.left;
  const std::array<platform::point, 4> open_box = {{
      {left, m.bottom - k},
      {left, m.bottom - 1},
      {m.right - 1, m.bottom - 1},
      {m.right - 1, m.bottom - k},
  }};
  dc.draw_polyline(control_mark_pen(negative ? control_mark_red : control_mark_grey), open_box);
}
