#include "templates/ctempl_limit.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "core/rounding.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceqn.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "templates/ctempl_bigop_rules.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::uint32_t slot_operator = 4;

bool fetch_limit_parts(const ceq* node, template_limits limits, limit_parts& parts) {
  std::array<ceq*, 3> children{};
  const std::size_t count = 1 + (limits.lower ? 1 : 0) + (limits.upper ? 1 : 0);
  if (!template_children(node, std::span(children).first(count))) return false;
  std::size_t i = 0;
  parts.op = children[i++];
  parts.lower = limits.lower ? children[i++] : nullptr;
  parts.upper = limits.upper ? children[i] : nullptr;
  return true;
}

// Beside the operator slot: the upper limit's centre one unit step below the slot's box top (not
// its ink top), its bottom not below the slot's centre minus a step.
void upper_beside_down(const ceq* op, ceq* upper, std::int32_t u) {
  move_box(upper, 0, std::int64_t{op->box.top} - vertical_center(upper) + u);
  move_box(upper, 0, std::min<std::int64_t>(0, vertical_center(op) - upper->box.bottom - u));
}

// Moves the nodes down so that the upper limit does not stand above the origin.
void upper_top_fix(ceq* upper, std::initializer_list<ceq*> nodes) {
  if (upper->box.top >= 0) return;
  const std::int64_t down = -std::int64_t{upper->box.top};
  for (ceq* n : nodes) move_box(n, 0, down);
}

// Over the upper limit's place, the operator slot comes down: its baseline at least the limit
// height below the limit's baseline, its box top at least the minimum gap below the limit's ink.
void stack_over(ceq* op, const ceq* upper, const limit_measures& m) {
  move_box(op, 0,
            std::int64_t{upper->box.top} +
                std::max(std::int64_t{upper->extent.bottom} + m.min_gap,
                         std::int64_t{upper->baseline} - op->baseline + m.height));
}

// The baseline a lower limit hangs by: a multi-line limit's first line's.
std::int64_t hanging_baseline(const ceq* lower) {
  const ceq* const first = lower->kind == kind_multibox ? lower->child : nullptr;
  if (first == nullptr) return lower->baseline;
  return std::int64_t{first->box.top} + first->baseline;
}

// Under the operator slot: the limit's baseline at least the limit depth below the slot's
// baseline, its box top at least the minimum gap below the slot's ink.
void stack_under(const ceq* op, ceq* lower, const limit_measures& m) {
  move_box(lower, 0,
            std::int64_t{op->box.top} + std::max(std::int64_t{op->baseline} - hanging_baseline(lower) + m.depth,
                                                 std::int64_t{op->extent.bottom} + m.min_gap));
}

// The narrower of the two centred on the wider.
void center_pair(ceq* op, ceq* limit) {
  const std::int32_t w_op = op->box.width();
  const std::int32_t w_limit = limit->box.width();
  if (w_limit > w_op) {
    move_box(op, (std::int64_t{w_limit} - w_op) / 2, 0);
  } else {
    move_box(limit, (std::int64_t{w_op} - w_limit) / 2, 0);
  }
}

void center_on(const ceq* wider, ceq* narrower) {
  move_box(narrower, (std::int64_t{wider->box.width()} - narrower->box.width()) / 2, 0);
}

}  // namespace

const ctempl_op_sub_super ctempl_op_sub_super_behaviour{24, {true, true}};
const ctempl_op_sub ctempl_op_sub_behaviour{25, {true, false}};
const ctempl_op_super ctempl_op_super_behaviour{26, {false, true}};
const ctempl_op_under_over ctempl_op_under_over_behaviour{27, {true, true}};
const ctempl_op_under ctempl_op_under_behaviour{28, {true, false}};
const ctempl_op_over ctempl_op_over_behaviour{29, {false, true}};

ceq_ptr ctempl_limit::create() const {
  ceq_ptr node(ceq::create(kind_template, id_, 0));
  ceq_append_child(node.get(), celem_box::create(slot_operator, level_symbol));
  append_limit_slots(node.get(), limits_);
  return node;
}

bool ctempl_limit::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  ceq_ptr node = create();
  limit_parts parts;
  fetch_limit_parts(node.get(), limits_, parts);
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  stamp_insert_format(editor, parts.op, operator_size_level(level));
  if (parts.lower != nullptr) stamp_insert_format(editor, parts.lower, script_size_level(level));
  if (parts.upper != nullptr) stamp_insert_format(editor, parts.upper, script_size_level(level));
  return insert_template_at_caret(editor, info, std::move(node));
}

void ctempl_limit::layout(ceqn& eqn, ceq* node) const {
  limit_parts parts;
  if (!fetch_limit_parts(node, limits_, parts)) return;
  children_to_origin(node);
  // 1. the template's own font
  set_template_font(eqn, node, false);
  // 2. measures, against the operator slot's size
  const float points = level_size_points(eqn, parts.op);
  limit_measures m;
  m.height = truncated_spacing(eqn, spacing_limit_height, points);
  m.depth = truncated_spacing(eqn, spacing_limit_depth, points);
  m.min_gap = std::max(1, truncated_spacing(eqn, spacing_limit_min_gap, points));
  m.u = unit_step(eqn);
  // 3. limits, per class
  place(parts, m);
  // 4. size; 5. the operator slot's middle on the middle of the font's ascent and descent
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  const std::int32_t ascent = node->text().ascent;
  const std::int32_t descent = node->text().descent;
  const std::int64_t middle = (std::int64_t{parts.op->box.top} + parts.op->box.bottom) / 2;
  node->baseline = clamp_to_int(middle - (std::int64_t{ascent} + descent) / 2 + ascent);
}

void ctempl_limit::set_size_level(ceq* node, std::uint32_t level) const {
  limit_parts parts;
  if (!fetch_limit_parts(node, limits_, parts)) return;
  set_slot_size_level(parts.op, operator_size_level(level));
  if (parts.lower != nullptr) set_slot_size_level(parts.lower, script_size_level(level));
  if (parts.upper != nullptr) set_slot_size_level(parts.upper, script_size_level(level));
}

ceq_ptr ctempl_limit::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                                std::uint32_t level) const {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  ceq_append_child(node.get(), read_template_slot(reader, slot_operator, operator_size_level(level)));
  read_limit_slots(reader, node.get(), limits_, level);
  expect_template_byte(reader, '}');
  return node;
}

void ctempl_op_sub::place(limit_parts& p, const limit_measures& m) const {
  side_lower_limit_down(p.op, p.lower, m.u);
  side_limit_right(p.op, p.lower, m.u);
}

void ctempl_op_super::place(limit_parts& p, const limit_measures& m) const {
  upper_beside_down(p.op, p.upper, m.u);
  upper_top_fix(p.upper, {p.op, p.upper});
  side_limit_right(p.op, p.upper, m.u);
}

void ctempl_op_sub_super::place(limit_parts& p, const limit_measures& m) const {
  upper_beside_down(p.op, p.upper, m.u);
  side_lower_limit_down(p.op, p.lower, m.u);
  upper_top_fix(p.upper, {p.op, p.lower, p.upper});
  side_limit_right(p.op, p.upper, m.u);
  side_limit_right(p.op, p.lower, m.u);
}

void ctempl_op_over::place(limit_parts& p, const limit_measures& m) const {
  stack_over(p.op, p.upper, m);
  center_pair(p.op, p.upper);
}

void ctempl_op_under::place(limit_parts& p, const limit_measures& m) const {
  stack_under(p.op, p.lower, m);
  center_pair(p.op, p.lower);
}

void ctempl_op_under_over::place(limit_parts& p, const limit_measures& m) const {
  stack_over(p.op, p.upper, m);
  stack_under(p.op, p.lower, m);
  const std::int32_t w_op = p.op->box.width();
  const std::int32_t w_lower = p.lower->box.width();
  const std::int32_t w_upper = p.upper->box.width();
  if (w_lower <= w_op && w_upper <= w_op) {
    center_on(p.op, p.upper);
    center_on(p.op, p.lower);
  } else if (w_lower > w_upper) {
    center_on(p.lower, p.upper);
    center_on(p.lower, p.op);
  } else {
    center_on(p.upper, p.op);
    center_on(p.upper, p.lower);
  }
}
