/*
 * Creates, inserts, reads, resizes and lays out templates made of an operand, optional lower and
 * upper limits and a large operator. The children stand in that order, and the template's limits
 * tell which of them exist, so each operation first decodes the children with the same limits. The
 * base layout measures the distances and aligns operator and operand, then leaves the placing to
 * the class's place method. It then sizes the node and takes the baseline from the operand.
 */
#include "templates/ctempl_bigop.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/mystring.h"
#include "model/elements/celem_operators.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "templates/ctempl_bigop_rules.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::uint32_t slot_operand = 0;

// "\L" and the large operator at the level.
ceq_ptr read_operator(ceqn_import_mgr& reader, std::uint32_t level) {
  if (!take_template_command(reader, "\\L")) throw qjf_error_syntax;
  return celem_largeop_behaviour.read_element(reader, level);
}

}  // namespace

// The flags are the lower and the upper limit. They must match what the class's place method uses,
// since it reads those limits without a null check.
const ctempl_op_box ctempl_op_box_behaviour{35, {false, false}};
const ctempl_op_sub_box ctempl_op_sub_box_behaviour{36, {true, false}};
const ctempl_op_sub_super_box ctempl_op_sub_super_box_behaviour{37, {true, true}};
const ctempl_op_under_box ctempl_op_under_box_behaviour{38, {true, false}};
const ctempl_op_under_over_box ctempl_op_under_over_box_behaviour{39, {true, true}};

// The expected number of children follows from the limits: 2 with none, 4 with both. On failure
// parts is left untouched, so callers that get false must not use it.
bool fetch_bigop_parts(const ceq* node, template_limits limits, bigop_parts& parts) {
  std::array<ceq*, 4> children{};
  const std::size_t count = 2 + (limits.lower ? 1 : 0) + (limits.upper ? 1 : 0);
  if (!template_children(node, std::span(children).first(count))) return false;
  std::size_t i = 0;
  parts.operand = children[i++];
  parts.lower = limits.lower ? children[i++] : nullptr;
  parts.upper = limits.upper ? children[i++] : nullptr;
  // The index has now passed the operand and the limits present, so it points at the operator, the
  // last child.
  parts.op = children[i];
  return true;
}

ceq_ptr create_operator_template(std::uint32_t id, template_limits limits, ceq_ptr op) {
  // A null operator yields a null template, which insert_operator_template turns into false.
  if (op == nullptr) return nullptr;
  ceq_ptr node(ceq::create(kind_template, id, 0));
  ceq_append_child(node.get(), celem_box::create(slot_operand, level_full));
  append_limit_slots(node.get(), limits);
  // The level is set before the move in the next step, after which op no longer holds the
  // operator.
  op->level = level_symbol;
  ceq_append_child(node.get(), std::move(op));
  attach_alignment(node.get(), profile_operator_alignment());
  return node;
}

// The limits must be the ones the node was created with, because they decide which child is taken
// for which part.
bool insert_operator_template(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node, template_limits limits) {
  if (node == nullptr) return false;
  bigop_parts parts;
  fetch_bigop_parts(node.get(), limits, parts);
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  stamp_insert_format(editor, parts.operand, level);
  if (parts.lower != nullptr) stamp_insert_format(editor, parts.lower, script_size_level(level));
  if (parts.upper != nullptr) stamp_insert_format(editor, parts.upper, script_size_level(level));
  stamp_insert_format(editor, parts.op, operator_size_level(level));
  // The parts are plain pointers into the node, so all stamping has to happen before ownership is
  // given up here.
  return insert_template_at_caret(editor, info, std::move(node));
}

// The operator is left out because its level is set through set_operator_level, which a class can
// override.
void set_slot_levels(const bigop_parts& parts, std::uint32_t level) {
  if (parts.lower != nullptr) set_slot_size_level(parts.lower, script_size_level(level));
  if (parts.upper != nullptr) set_slot_size_level(parts.upper, script_size_level(level));
  set_slot_size_level(parts.operand, level);
}

ceq_ptr ctempl_bigop::create(std::uint32_t symbol, std::int32_t variant) const {
  return create_operator_template(id_, limits_, celem_largeop::create(symbol, variant));
}

bool ctempl_bigop::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t symbol,
                                   std::int32_t variant) const {
  return insert_operator_template(editor, info, create(symbol, variant), limits_);
}

void ctempl_bigop::layout(ceqn& eqn, ceq* node) const {
  bigop_parts parts;
  if (!fetch_bigop_parts(node, limits_, parts)) return;
  // Placing moves boxes relative to where they stand, so leftovers from an earlier layout would
  // otherwise add up.
  children_to_origin(node);
  // Two sizes are in play: the gap before the operand scales with the template's own level, while
  // the limit distances are taken at the full size even in a nested template.
  const float points = level_size_points(eqn, node);
  const auto full = static_cast<float>(eqn.full_size_points());
  const auto measure = rounds_measures() ? rounded_spacing : truncated_spacing;
  // 1. measures
  bigop_measures m;
  m.gap = measure(eqn, spacing_large_operator_gap, points);
  m.under_depth = measure(eqn, spacing_sum_under_depth, full);
  m.min_gap = measure(eqn, spacing_limit_min_gap, full);
  m.over_height = measure(eqn, spacing_sum_over_height, full);
  m.u = unit_step(eqn);
  // 2. the template's own font
  set_template_font(eqn, node, false);
  // 3. operand centring, 4. one baseline for operator and operand
  center_operand_when_asked(eqn, node, parts.operand, points);
  // The limits are placed against the operator and tested against the operand's ink, so both must
  // share a baseline before place runs.
  align_baselines(parts.op, parts.operand);
  // 5.-8. limits and operand, per class
  place(parts, m);
  // 9. size, 10. baseline
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  node->baseline = parts.operand->box.top + parts.operand->baseline;
}

void ctempl_bigop::set_size_level(ceq* node, std::uint32_t level) const {
  bigop_parts parts;
  if (!fetch_bigop_parts(node, limits_, parts)) return;
  set_operator_level(parts.op, operator_size_level(level));
  set_slot_levels(parts, level);
}

void ctempl_bigop::set_operator_level(ceq* op, std::uint32_t level) const { op->reset_format(level); }

// Only the template without limits replaces the default reset_format, applying the level through
// the box behaviour.
void ctempl_op_box::set_operator_level(ceq* op, std::uint32_t level) const {
  celem_box_behaviour.set_size_level(op, level);
}

ceq_ptr ctempl_bigop::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                std::uint32_t level) const {
  // The shared reader gets read_operator as the step for the operator; the id and the limits tell
  // it which template and slots to build.
  return read_operator_template(reader, items, id_, limits_, level, read_operator);
}

ceq* ctempl_bigop::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_with_alignment(writer, text, node);
}

void ctempl_op_box::place(bigop_parts& p, const bigop_measures& m) const {
  // An operator ending at 20 and a gap of 3 start the operand at 23.
  move_box(p.operand, std::int64_t{p.op->box.right} + m.gap, 0);
}

void ctempl_op_sub_box::place(bigop_parts& p, const bigop_measures& m) const {
  side_lower_limit_down(p.op, p.lower, m.u);
  side_limit_right(p.op, p.lower, m.u);
  // The test needs the limit's final height, so it follows the vertical move. With the operator
  // ending at 20, the limit at 32 and a gap of 3, the operand starts at 35 if the limit reaches up
  // to its ink, otherwise at 23, above the limit.
  const bool reaches = p.lower->box.top <= ink_bottom(p.operand);
  const std::int32_t x = reaches ? p.lower->box.right : p.op->box.right;
  move_box(p.operand, std::int64_t{x} + m.gap, 0);
}

void ctempl_op_sub_super_box::place(bigop_parts& p, const bigop_measures& m) const {
  side_upper_limit_down(p.op, p.upper, m.u);
  side_lower_limit_down(p.op, p.lower, m.u);
  // the top fix
  if (p.upper->box.top < 0) {
    // All four boxes move down together, which keeps the shared baseline and the limits'
    // distances.
    const std::int64_t down = -std::int64_t{p.upper->box.top};
    for (ceq* n : {p.op, p.operand, p.lower, p.upper}) move_box(n, 0, down);
  }
  side_limit_right(p.op, p.upper, m.u);
  side_limit_right(p.op, p.lower, m.u);
  // The operand may stand close to the operator only when it clears both limits; otherwise it
  // starts after the wider one.
  const bool clear = p.lower->box.top > ink_bottom(p.operand) && ink_bottom(p.upper) < p.operand->box.top;
  const std::int32_t x = clear ? p.op->box.right : std::max(p.lower->box.right, p.upper->box.right);
  move_box(p.operand, std::int64_t{x} + m.gap, 0);
}

void ctempl_op_under_box::place(bigop_parts& p, const bigop_measures& m) const {
  stack_lower_limit(p.op, p.lower, m.min_gap, m.under_depth);
  // An operator 20 wide over a limit 31 wide gives -5, which the step below corrects.
  move_box(p.lower, (std::int64_t{p.op->box.width()} - p.lower->box.width()) / 2, 0);
  if (p.lower->box.left < 0) {
    // The operand needs no such move, as it is placed from the final right edges afterwards. In
    // the example the operator then ends at 25 and the limit at 31.
    const std::int64_t right = -std::int64_t{p.lower->box.left};
    move_box(p.op, right, 0);
    move_box(p.lower, right, 0);
  }
  // The limit pushes the operand only if it extends at least as far right as the operator and also
  // reaches up to the operand's ink.
  const bool reaches = p.lower->box.right >= p.op->box.right && p.lower->box.top <= ink_bottom(p.operand);
  const std::int32_t x = reaches ? p.lower->box.right : p.op->box.right;
  move_box(p.operand, std::int64_t{x} + m.gap, 0);
}

void ctempl_op_under_over_box::place(bigop_parts& p, const bigop_measures& m) const {
  // 5. upper limit, 6. lower limit
  stack_upper_limit(p.op, p.operand, p.upper, m.min_gap, m.over_height);
  stack_lower_limit(p.op, p.lower, m.min_gap, m.under_depth);
  // 7. both limits centred on the operator, the group kept right of the origin
  const std::int32_t half_op = p.op->box.width() / 2;
  move_box(p.upper, half_op - p.upper->box.width() / 2, 0);
  move_box(p.lower, half_op - p.lower->box.width() / 2, 0);
  // The limit that sticks out furthest sets the shift for the whole group, so both stay centred on
  // the operator.
  const std::int32_t left = std::min(p.lower->box.left, p.upper->box.left);
  if (left < 0) {
    for (ceq* n : {p.op, p.lower, p.upper}) move_box(n, -std::int64_t{left}, 0);
  }
  // 8. the operand after the operator, or after a limit that reaches it
  const bool upper_reaches = p.upper->box.right > p.op->box.right && ink_bottom(p.upper) > p.operand->box.top;
  const bool lower_reaches = p.lower->box.right > p.op->box.right && p.lower->box.top < ink_bottom(p.operand);
  std::int32_t x = p.op->box.right;
  // Only limits that reach the operand count. With the operator ending at 20, the upper limit at
  // 26 and the lower at 34, an upper limit that alone reaches gives 26, and the wider lower one
  // runs on below the operand.
  if (upper_reaches && lower_reaches) {
    x = std::max(p.lower->box.right, p.upper->box.right);
  } else if (upper_reaches) {
    x = p.upper->box.right;
  } else if (lower_reaches) {
    x = p.lower->box.right;
  }
  move_box(p.operand, std::int64_t{x} + m.gap, 0);
}
