/*
 * Builds and reads the child nodes of operator-like templates and shifts their boxes into place.
 * Reading keeps one child order, the first slot, then the limits, then the operator. The placement
 * steps share no state except the boxes and baselines they change, so their order counts:
 * center_operand sets a baseline that align_baselines then uses, and stack_upper_limit may still
 * push the operator down, so it has to run before stack_lower_limit measures from the operator.
 */
#include "templates/ctempl_bigop_rules.h"

#include <algorithm>
#include <memory>

#include "core/rounding.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/app_settings.h"
#include "platform/services.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"

namespace {

constexpr std::uint32_t slot_first = 0;
constexpr std::uint32_t slot_lower = 1;
constexpr std::uint32_t slot_upper = 2;

}  // namespace

// Children beyond the span are ignored. On false the entries before the missing child are already
// written, so out is to be used only after true.
bool template_children(const ceq* node, std::span<ceq*> out) {
  if (node == nullptr) return false;
  ceq* child = node->child;
  for (ceq*& slot : out) {
    if (child == nullptr) return false;
    slot = child;
    child = child->next;
  }
  return true;
}

void append_limit_slots(ceq* node, template_limits limits) {
  if (limits.lower) ceq_append_child(node, celem_box::create(slot_lower, level_subscript));
  if (limits.upper) ceq_append_child(node, celem_box::create(slot_upper, level_subscript));
}

void read_limit_slots(ceqn_import_mgr& reader, ceq* node, template_limits limits, std::uint32_t level) {
  if (limits.lower) ceq_append_child(node, read_template_slot(reader, slot_lower, script_size_level(level)));
  if (limits.upper) ceq_append_child(node, read_template_slot(reader, slot_upper, script_size_level(level)));
}

ceq_ptr read_operator_template(ceqn_import_mgr& reader, const qjf_list& items, std::uint32_t id,
                               template_limits limits, std::uint32_t level,
                               ceq_ptr (*read_operator)(ceqn_import_mgr& reader, std::uint32_t level)) {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id, level);
  attach_alignment(node.get(), operator_alignment_argument(items));
  // The appends follow the order of the text, since each read consumes the next piece and the
  // children are later found by position.
  ceq_append_child(node.get(), read_template_slot(reader, slot_first, level));
  read_limit_slots(reader, node.get(), limits, level);
  ceq_append_child(node.get(), read_operator(reader, operator_size_level(level)));
  expect_template_byte(reader, '}');
  return node;
}

std::int64_t ink_top(const ceq* node) { return std::int64_t{node->box.top} + node->extent.top; }

std::int64_t ink_bottom(const ceq* node) { return std::int64_t{node->box.top} + node->extent.bottom; }

std::int64_t vertical_center(const ceq* node) { return std::int64_t{node->box.top} + node->extent.height() / 2; }

std::int32_t profile_operator_alignment() {
  return platform::current_services().app_profile.get_int(platform::settings_section, "lopalign", 0);
}

std::int32_t operator_alignment_argument(const qjf_list& items) {
  return items.count() >= 2 ? template_argument(items, 1) : 0;
}

// Changes only the baseline, no box. With size 200 in view units and h 20, a is 160 and b 40, so
// the line's middle is 60 above its baseline; an operand box from 0 to 300 gets baseline 150 + 60
// = 210.
void center_operand(const ceqn& eqn, ceq* operand, float points) {
  const float s = scale_to_view(points, eqn.view_rate);
  const float h = eqn.spacing(spacing_baseline_displacement).value();
  const float a = s * (100.0f - h) / 100.0f;
  const float b = s * h / 100.0f;
  const std::int64_t middle = (std::int64_t{operand->box.top} + operand->box.bottom) / 2;
  operand->baseline = clamp_to_int(trunc_to_int(a - (a + b) * 0.5f) + middle);
}

void center_operand_when_asked(const ceqn& eqn, const ceq* node, ceq* operand, float points) {
  if (operand->kind == kind_multibox || template_alignment(node) == operator_align_center) {
    center_operand(eqn, operand, points);
  }
}

// Compares baselines measured from each box's own top, so both tops must be level beforehand. With
// 30 and 12 the operand moves down 18.
void align_baselines(ceq* op, ceq* operand) {
  const std::int64_t difference = std::int64_t{op->baseline} - operand->baseline;
  if (difference > 0) {
    move_box(operand, 0, difference);
  } else {
    move_box(op, 0, -difference);
  }
}

void side_lower_limit_down(const ceq* op, ceq* lower, std::int32_t u) {
  move_box(lower, 0, std::int64_t{op->extent.bottom} - lower->baseline + u + op->box.top);
  // Only ever pushes further down: a tall limit whose top came out at 12, with the operator's
  // centre at 20 and u 2, moves 10 more to 22.
  move_box(lower, 0, std::max<std::int64_t>(0, vertical_center(op) + u - lower->box.top));
}

void side_upper_limit_down(const ceq* op, ceq* upper, std::int32_t u) {
  move_box(upper, 0, ink_top(op) - vertical_center(upper) + u);
  move_box(upper, 0, std::min<std::int64_t>(0, vertical_center(op) - upper->box.bottom - u));
}

void side_limit_right(const ceq* op, ceq* limit, std::int32_t u) {
  move_box(limit, std::int64_t{op->box.right} + u, 0);
}

// With the upper limit at top 0, ink bottom 14, baseline 12, min_gap 3 and over_height 4, the
// operator's ink must start at 17. Ink top 5 gives d 12, and operator and operand move together to
// keep their shared baseline; ink top 20 gives -3, and the limit drops 3.
void stack_upper_limit(ceq* op, ceq* operand, ceq* upper, std::int32_t min_gap, std::int32_t over_height) {
  const std::int64_t d = std::max(std::int64_t{upper->extent.bottom} + min_gap,
                                  std::int64_t{upper->baseline} + over_height) -
                         ink_top(op) + upper->box.top;
  if (d > 0) {
    move_box(operand, 0, d);
    move_box(op, 0, d);
  } else {
    move_box(upper, 0, -d);
  }
}

// The shift is added to the limit's present top, which therefore has to start at 0.
void stack_lower_limit(const ceq* op, ceq* lower, std::int32_t min_gap, std::int32_t under_depth) {
  move_box(lower, 0,
            std::max(std::int64_t{under_depth} - lower->baseline, std::int64_t{min_gap}) + ink_bottom(op));
}
