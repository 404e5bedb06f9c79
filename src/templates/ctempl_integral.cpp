#include "templates/ctempl_integral.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/mystring.h"
#include "core/rounding.h"
#include "model/elements/celem_operators.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy/cvariable_reader.h"
#include "templates/ctempl_bigop_rules.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::int32_t stretchy_flag = 1;
constexpr std::int32_t normal_shape = 1;
constexpr std::int32_t vertical_shape = 3;

// The stretchy sign class of each sign type.
constexpr std::array<const cvariable_counted*, 4> stretchy_signs = {
    &cvariable_integral_behaviour,
    &cvariable_ointegral_behaviour,
    &cvariable_oint_arrow_r_behaviour,
    &cvariable_oint_arrow_l_behaviour,
};

bool is_stretchy_sign(const ceq* node) {
  return std::any_of(stretchy_signs.begin(), stretchy_signs.end(), [node](const cvariable_counted* sign) {
    return node->subtype == static_cast<std::uint32_t>(sign->code());
  });
}

ceq_ptr create_sign(std::int32_t stretchy, std::uint32_t type, std::int32_t count) {
  if (stretchy != stretchy_flag) return celem_integral::create(type, count);
  if (type >= stretchy_signs.size()) return nullptr;
  return stretchy_signs[type]->create(static_cast<std::uint32_t>(count));
}

// "\I" and a fixed sign, or "\V" and a stretchy integral sign, at the level. A stretchy symbol of
// another class is refused: no layout of an integral template can size it.
ceq_ptr read_sign(ceqn_import_mgr& reader, std::uint32_t level) {
  if (take_template_command(reader, "\\I")) return celem_integral_behaviour.read_element(reader, level);
  if (!take_template_command(reader, "\\V")) throw qjf_error_syntax;
  ceq_ptr sign = read_variable(reader, level);
  if (sign == nullptr) throw qjf_error_syntax;
  if (!is_stretchy_sign(sign.get())) throw qjf_error_syntax;
  return sign;
}

bool is_stretchy(const ceq* sign) { return sign->kind == kind_stretchy; }

// Whether the integrand is low enough to stay between the limits: always with a maximum of 0
// ("auto"), never with a negative one.
bool may_stay_between(const ceq* integrand, const integral_measures& m) {
  return m.max_height == 0 || (m.max_height > 0 && integrand->extent.height() < m.max_height);
}

// A side lower limit starts after the sign's slant: for a fixed sign count advances less the
// bearing from the sign's left, for a stretchy one at its right; both moved by the design's step
// and the "Integral subbox shift", never left of the sign.
void place_side_lower_limit(const ceq* sign, ceq* lower, const integral_measures& m) {
  std::int64_t xs = std::int64_t{m.sub_step} + m.sub_shift;
  if (is_stretchy(sign)) {
    xs += sign->box.right;
  } else {
    xs += std::int64_t{sign->box.left} + std::int64_t{repeat_count(sign)} * sign->text().advance - sign->text().bearing;
  }
  move_box(lower, xs, 0);
  if (lower->box.left < sign->box.left) move_box(lower, std::int64_t{sign->box.left} - lower->box.left, 0);
}

// Stacked limits centred on the sign; the slanted designs move the upper limit right and the
// lower one left by half of advance less bearing.
void center_stacked_limits(const ceq* sign, ceq* lower, ceq* upper, const integral_measures& m) {
  const std::int64_t w = sign->box.width();
  if (m.shape == normal_shape || m.shape == vertical_shape) {
    const std::int64_t slant = std::int64_t{sign->text().advance} - sign->text().bearing;
    if (upper != nullptr) move_box(upper, (w + slant) / 2 - upper->box.width() / 2, 0);
    move_box(lower, (w - slant) / 2 - lower->box.width() / 2, 0);
    return;
  }
  if (upper != nullptr) move_box(upper, -((upper->box.width() - w) / 2), 0);
  move_box(lower, -((lower->box.width() - w) / 2), 0);
}

void place_integrand(ceq* integrand, std::int64_t x, const integral_measures& m) { move_box(integrand, x + m.gap, 0); }

}  // namespace

const ctempl_int_box ctempl_int_box_behaviour{30, {false, false}};
const ctempl_int_sub_box ctempl_int_sub_box_behaviour{31, {true, false}};
const ctempl_int_sub_super_box ctempl_int_sub_super_box_behaviour{32, {true, true}};
const ctempl_int_under_box ctempl_int_under_box_behaviour{33, {true, false}};
const ctempl_int_under_over_box ctempl_int_under_over_box_behaviour{34, {true, true}};

ceq_ptr ctempl_integral::create(std::int32_t stretchy, std::uint32_t type, std::int32_t count) const {
  return create_operator_template(id_, limits_, create_sign(stretchy, type, count));
}

bool ctempl_integral::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t stretchy,
                                      std::uint32_t type, std::int32_t count) const {
  return insert_operator_template(editor, info, create(stretchy, type, count), limits_);
}

void ctempl_integral::layout(ceqn& eqn, ceq* node) const {
  bigop_parts parts;
  if (!fetch_bigop_parts(node, limits_, parts)) return;
  children_to_origin(node);
  ceq* const sign = parts.op;
  ceq* const integrand = parts.operand;
  // 1. a stretchy sign takes the integrand's height
  if (is_stretchy(sign)) cvariable_integral_behaviour.fit_size(eqn, sign, integrand);
  // 2. measures
  const float points = level_size_points(eqn, node);
  const auto full = static_cast<float>(eqn.full_size_points());
  integral_measures m;
  m.gap = truncated_spacing(eqn, spacing_integral_box_gap, points);
  m.shift = truncated_spacing(eqn, spacing_integral_vertical_shift, points);
  m.sub_shift = truncated_spacing(eqn, spacing_integral_sub_box_shift, points);
  m.max_height = truncated_spacing(eqn, spacing_integral_max_between_height, points);
  m.under_depth = truncated_spacing(eqn, spacing_sum_under_depth, full);
  m.min_gap = truncated_spacing(eqn, spacing_limit_min_gap, full);
  m.over_height = truncated_spacing(eqn, spacing_sum_over_height, full);
  m.u = unit_step(eqn);
  m.shape = eqn.int_variant;
  const std::int32_t steps = m.shape == normal_shape ? 0 : m.shape == vertical_shape ? 2 : 1;
  m.sub_step = trunc_to_int(scale_to_view(static_cast<float>(steps), eqn.view_rate));
  // 3. the template's own font
  set_template_font(eqn, node, false);
  // 4. integrand centring, 5. one baseline for sign and integrand
  center_operand_when_asked(eqn, node, integrand, points);
  align_baselines(sign, integrand);
  // 6. limits, 7. integrand, per class
  place(parts, m);
  // 8. the sign alone raised
  move_box(sign, 0, -std::int64_t{m.shift});
  // 9. size and baseline
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  node->baseline = integrand->box.top + integrand->baseline;
}

void ctempl_integral::set_size_level(ceq* node, std::uint32_t level) const {
  bigop_parts parts;
  if (!fetch_bigop_parts(node, limits_, parts)) return;
  parts.op->reset_format(is_stretchy(parts.op) ? level : operator_size_level(level));
  set_slot_levels(parts, level);
}

ceq_ptr ctempl_integral::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                   std::uint32_t level) const {
  return read_operator_template(reader, items, id_, limits_, level, read_sign);
}

ceq* ctempl_integral::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_with_alignment(writer, text, node);
}

void ctempl_int_box::place(bigop_parts& p, const integral_measures& m) const {
  place_integrand(p.operand, p.op->box.right, m);
}

void ctempl_int_sub_box::place(bigop_parts& p, const integral_measures& m) const {
  side_lower_limit_down(p.op, p.lower, m.u);
  place_side_lower_limit(p.op, p.lower, m);
  const bool between = may_stay_between(p.operand, m) && ink_top(p.lower) > ink_bottom(p.operand);
  place_integrand(p.operand, between ? p.op->box.right : p.lower->box.right, m);
}

void ctempl_int_sub_super_box::place(bigop_parts& p, const integral_measures& m) const {
  // 6a, 6b: the limits' heights beside the sign
  side_upper_limit_down(p.op, p.upper, m.u);
  side_lower_limit_down(p.op, p.lower, m.u);
  // 6c: nothing above the origin
  if (p.upper->box.top < 0) {
    const std::int64_t down = -std::int64_t{p.upper->box.top};
    for (ceq* n : {p.op, p.operand, p.lower, p.upper}) move_box(n, 0, down);
  }
  // 6d, 6e: the upper limit after the sign, the lower one after its slant
  side_limit_right(p.op, p.upper, m.u);
  place_side_lower_limit(p.op, p.lower, m);
  // 7.
  const bool between = may_stay_between(p.operand, m) && ink_top(p.lower) > ink_bottom(p.operand) &&
                       ink_bottom(p.upper) < ink_top(p.operand);
  place_integrand(p.operand, between ? p.op->box.right : std::max(p.lower->box.right, p.upper->box.right), m);
}

void ctempl_int_under_box::place(bigop_parts& p, const integral_measures& m) const {
  stack_lower_limit(p.op, p.lower, m.min_gap, m.under_depth);
  center_stacked_limits(p.op, p.lower, nullptr, m);
  if (p.lower->box.left < 0) {
    const std::int64_t right = -std::int64_t{p.lower->box.left};
    move_box(p.op, right, 0);
    move_box(p.lower, right, 0);
  }
  const bool between = may_stay_between(p.operand, m) && ink_top(p.lower) > ink_bottom(p.operand);
  place_integrand(p.operand, between ? p.op->box.right : std::max(p.lower->box.right, p.op->box.right), m);
}

void ctempl_int_under_over_box::place(bigop_parts& p, const integral_measures& m) const {
  stack_upper_limit(p.op, p.operand, p.upper, m.min_gap, m.over_height);
  stack_lower_limit(p.op, p.lower, m.min_gap, m.under_depth);
  center_stacked_limits(p.op, p.lower, p.upper, m);
  const std::int32_t left = std::min(p.lower->box.left, p.upper->box.left);
  if (left < 0) {
    for (ceq* n : {p.op, p.lower, p.upper}) move_box(n, -std::int64_t{left}, 0);
  }
  const bool between = may_stay_between(p.operand, m) && ink_top(p.lower) > ink_bottom(p.operand) &&
                       ink_bottom(p.upper) < ink_top(p.operand);
  const std::int32_t beyond = std::max({p.lower->box.right, p.upper->box.right, p.op->box.right});
  place_integrand(p.operand, between ? p.op->box.right : beyond, m);
}
