/*
 * Builds, inserts, reads, writes and lays out the long-division templates, which hold one or two
 * slots followed by a division sign. Creation and insertion run through create_with and
 * insert_built, so a class supplies its sign and its layout. The layouts share one sequence:
 * placed_children collects the children and moves them to the origin, the spacings and the hook
 * glyph are measured, slots and sign are positioned, and finish_division sets box, baseline and
 * extent. The order matters, because positions are worked out from the origin and finish_division
 * uses the glyph left in the template.
 */
#include "templates/ctempl_division.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "core/myfont.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/tree/stretchy_codes.h"
#include "model/settings/symbol_ids.h"
#include "stretchy/cvariable_division.h"
#include "templates/ctempl_fraction.h"
#include "templates/ctempl_fraction_metrics.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::uint32_t slot_main = 0;

// The template's children in their fixed order, moved to its origin; false when one of the
// count is missing.
template <std::size_t count>
bool placed_children(ceq* node, std::array<ceq*, count>& out) {
  if (node == nullptr) return false;
  ceq* c = node->child;
  // The nodes are collected before the first one is moved, so a template with too few children
  // keeps its positions and the calling layout returns without changing it. Children beyond the
  // count are ignored.
  for (ceq*& child : out) {
    if (c == nullptr) return false;
    child = c;
    c = c->next;
  }
  for (ceq* child : out) move_to_origin(child);
  return true;
}

// The result is the style mask itself, not 0 or 1: it goes straight into the glyph's style, and
// callers that need a yes or no compare it with 0.
std::int32_t bold_bit(const ceqn& eqn, const ceq* sign) { return eqn.node_font_style(sign) & myfont::style_bold; }

// Gives the template the hook glyph of the division sign as its font record, measured at the
// view's zoom; answers the glyph's width, the room the curve takes left of the dividend.
std::int32_t measure_division_glyph(const ceqn& eqn, ceq* node, std::int32_t style) {
  // The glyph stays in the node's text record, which finish_division hands to center_baseline. A
  // layout therefore has to call this before finishing, even when it has no use for the width.
  const symbol_record& hook = ceqn_table::symbol(symbol_rparen);
  return node
      ->change_text([&](mychar& glyph) {
        glyph.face = eqn.font_name(hook.font);
        glyph.style = style;
        glyph.set_size(static_cast<float>(eqn.node_point_size(node)));
        glyph.code = static_cast<std::uint16_t>(hook.glyph);
        glyph.measure(static_cast<std::int32_t>(eqn.view_rate));
      })
      .glyph_box()
      .width();
}

// The long-division rule: always "Bar thinkness", whatever the nesting.
std::int32_t long_division_rule(const ceqn& eqn, float Ts, const ceq* sign) {
  // Ts is the template's own size, so a dividend set smaller leaves the rule unchanged. The angle
  // division picks its thickness through fraction_rule_setting instead.
  return rule_thickness(eqn, spacing_view(eqn, spacing_fraction_bar_thickness, Ts), bold_bit(eqn, sign) != 0,
                        rule_rounding::rounded);
}

// A gap that is at least one point.
std::int64_t at_least(std::int64_t gap, std::int32_t one) { return gap > one ? gap : one; }

// The measures of the two forms with a quotient; the gaps are taken at the point size of the
// dividend, the slot under the sign.
struct quotient_measures {
  std::int32_t gap5;  // "Denominator depth"
  std::int32_t gap4;  // "Numerator height"
  float a;            // nominal ascent at the template's size
  std::int32_t t;     // the long-division rule
  std::int32_t one;   // one point
  std::int32_t Wg;    // the hook's width
};

// The dividend is a parameter because its place differs: first child in id 14, second in id 55.
// Both gaps follow its size, while a and t follow the template's size Ts. The call also leaves the
// hook glyph in the template's text.
quotient_measures measure_quotient_form(const ceqn& eqn, ceq* node, const ceq* dividend, const ceq* S) {
  const float Ts = size_points(eqn, node);
  return {trunc_to_int(spacing_view(eqn, spacing_denominator_depth, size_points(eqn, dividend))),
          trunc_to_int(spacing_view(eqn, spacing_numerator_height, size_points(eqn, dividend))),
          nominal_ascent(eqn, Ts),
          long_division_rule(eqn, Ts, S),
          unit_step(eqn),
          measure_division_glyph(eqn, node, bold_bit(eqn, S))};
}

// Right-aligns the narrower of quotient and dividend with the other; true when the quotient is
// the wider.
bool align_right_edges(ceq* quotient, ceq* dividend) {
  // Both boxes still start at the origin here. With a quotient 50 wide and a dividend 30 wide, the
  // dividend moves right by 50 - 30 = 20. Equal widths take the other branch, where the distance
  // is 0.
  const bool quotient_wider = quotient->box.width() > dividend->box.width();
  if (quotient_wider) {
    move_box(dividend, std::int64_t{quotient->box.right} - dividend->box.width(), 0);
  } else {
    move_box(quotient, std::int64_t{dividend->box.right} - quotient->box.width(), 0);
  }
  // Callers keep this answer until the sign has been fitted, since only then is there a left edge
  // to lengthen.
  return quotient_wider;
}

// The sign was fitted to the dividend: a wider quotient lengthens it to the left.
void widen_sign_for_quotient(ceq* S, const ceq* quotient, const ceq* dividend) {
  // With widths 50 and 30 the left edge goes 20 further left. This holds only for a wider
  // quotient; otherwise the negative difference would shorten the sign. The edge may end below 0,
  // which shift_right_of_sign then corrects.
  S->box.left = clamp_to_int(std::int64_t{S->box.left} - (std::int64_t{quotient->box.width()} - dividend->box.width()));
}

// Keeps the sign's left edge inside the template.
void shift_right_of_sign(std::initializer_list<ceq*> nodes, const ceq* sign) {
  // The sign has to be in the list with the slots, or it would lose its place against them. A left
  // edge of -12 moves each node 12 to the right; an edge at 0 or beyond moves nothing.
  if (sign->box.left < 0) move_right(nodes, -std::int64_t{sign->box.left});
}

// The baseline of a line of a slot, from the template's top.
std::int32_t line_baseline(const ceq* slot, const ceq* line) {
  // A slot without separate lines is its own line, and its top is already in the sum. Counting it
  // twice would turn a top of 22 and a baseline of 10 into 54 instead of 32.
  const std::int64_t line_top = line != slot ? line->box.top : 0;
  return clamp_to_int(std::int64_t{slot->box.top} + line_top + line->baseline);
}

// The template's box, its baseline by the alignment and its extent. Bottom stands on the lowest
// baseline at the size of the lowest slot, Baseline on the dividend's line.
void finish_division(ceq* node, const ceq* lowest, const ceq* dividend, const ceq* line) {
  // The size comes first because the centred case reads the finished box. The lowest slot and the
  // dividend are different nodes only in id 55, where the quotient stands under the bar.
  ceq_size_to_children(node);
  switch (template_alignment(node)) {
    case align_center: node->baseline = center_baseline(node->box, node->text()); break;
    case align_bottom: node->baseline = bottom_baseline(node, lowest); break;
    default: node->baseline = line_baseline(dividend, line); break;
  }
  ceq_compute_extent(node);
}

constexpr slot_role main_slot{slot_main, 0};
// create_with picks one of these two arrays by slot_count_; the sign is handed over separately and
// has no entry.
constexpr std::array<slot_role, 1> one_slot{main_slot};
constexpr std::array<slot_role, 2> two_slots{main_slot, main_slot};

}  // namespace

// The arguments are the template id, the number of slots and the index of the dividend among them.
const ctempl_division ctempl_division_behaviour{13, 1, 0};
const ctempl_division_quotient ctempl_division_quotient_behaviour{14, 2, 0};
const ctempl_rdivision ctempl_rdivision_behaviour{54, 1, 0};
// The quotient is the first child here, so the dividend that takes the caret has index 1.
const ctempl_rdivision_quotient ctempl_rdivision_quotient_behaviour{55, 2, 1};
const ctempl_angle_division ctempl_angle_division_behaviour{60, 1, 0};

ceq_ptr ctempl_division_family::create_with(ceq_ptr sign) const {
  if (slot_count_ == 1) return create_aligned_template(id_, one_slot, std::move(sign));
  return create_aligned_template(id_, two_slots, std::move(sign));
}

bool ctempl_division_family::insert_built(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node) const {
  // A null node can come from a refused angle code; returning here leaves the editor untouched.
  if (node == nullptr) return false;
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  ceq* dividend = node->child;
  // The walk needs no null test: the slots come before the sign, and dividend_ is below
  // slot_count_ in each object defined above.
  for (std::uint32_t i = 0; i < dividend_; ++i) dividend = dividend->next;
  for (ceq* child = node->child; child != nullptr; child = child->next) stamp_insert_format(editor, child, level);
  return insert_with_caret_in(editor, info, std::move(node), dividend);
}

void ctempl_division_family::set_size_level(ceq* node, std::uint32_t level) const {
  if (slot_count_ == 1) {
    ctempl::set_size_level(node, level);
    return;
  }
  // A null or incomplete template ends in a null sign, so nothing is resized unless both slots and
  // the sign are present.
  ceq* const first = node != nullptr ? node->child : nullptr;
  ceq* const second = first != nullptr ? first->next : nullptr;
  ceq* const sign = second != nullptr ? second->next : nullptr;
  if (sign == nullptr) return;
  sign->reset_format(level);
  set_slot_size_level(first, level);
  set_slot_size_level(second, level);
}

ceq_ptr ctempl_division_family::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                          std::uint32_t level) const {
  expect_template_byte(reader, '{');
  const std::int32_t alignment = read_alignment(items);
  // The node is owned from here on, so an exception thrown while a child is read releases the
  // partial tree.
  ceq_ptr node = new_template_node(id_, level);
  attach_alignment(node.get(), alignment);
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  // The first slot heads the child list and the others join behind it, with the sign last. The
  // layouts pick children by this position.
  for (std::uint32_t i = 1; i < slot_count_; ++i) {
    ceq_append_siblings(node->child, read_template_slot(reader, slot_main, level));
  }
  ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_division_family::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq_ptr ctempl_division::create() const { return create_with(cvariable_division_behaviour.create()); }

bool ctempl_division::get_children(ceq* node, ceq*& first, ceq*& second) {
  // For a null node both outputs keep their old values, so the result has to be tested before they
  // are used.
  if (node == nullptr) return false;
  first = node->child;
  second = first != nullptr ? first->next : nullptr;
  return true;
}

bool ctempl_division::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create());
}

void ctempl_division::layout(ceqn& eqn, ceq* node) const {
  std::array<ceq*, 2> c{};
  if (!placed_children(node, c)) return;
  ceq* const K = c[0];
  ceq* const S = c[1];
  const float Ts = size_points(eqn, node);
  const std::int32_t gap5 = trunc_to_int(spacing_view(eqn, spacing_denominator_depth, size_points(eqn, K)));
  const float a = nominal_ascent(eqn, Ts);
  const std::int32_t t = long_division_rule(eqn, Ts, S);
  const std::int32_t one = unit_step(eqn);
  const std::int32_t Wg = measure_division_glyph(eqn, node, bold_bit(eqn, S));

  // The ascent is truncated before the subtraction: a gap5 of 12 and an ascent of 9.6 leave 12 - 9
  // = 3. A large ascent can make the difference zero or negative, and then one point remains. With
  // a rule of 1 the dividend starts at 4.
  const std::int64_t top = at_least(std::int64_t{gap5} - trunc_to_int(a), one);
  move_box(K, 0, top + t);

  // The dividend has to be in place before the sign is fitted to it. The bar starts at 0 here,
  // where the form with a quotient passes Y1.
  cvariable_division_behaviour.fit_size(eqn, S, K, 0, Wg);

  shift_right_of_sign({K, S}, S);

  finish_division(node, K, K, first_line_of(K));
}

ceq_ptr ctempl_division_quotient::create() const { return create_with(cvariable_division_behaviour.create()); }

bool ctempl_division_quotient::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create());
}

void ctempl_division_quotient::layout(ceqn& eqn, ceq* node) const {
  std::array<ceq*, 3> c{};
  if (!placed_children(node, c)) return;
  ceq* const P = c[0];
  ceq* const Q = c[1];
  ceq* const S = c[2];
  const quotient_measures m = measure_quotient_form(eqn, node, P, S);

  const bool quotient_wider = align_right_edges(Q, P);

  const ceq* const K = last_line_of(Q);
  // Y1 is the top of the bar: gap4 below the quotient's last baseline, but at least one point
  // below its ink. With a baseline of 10, gap4 of 3 and ink down to 14, the larger of 13 and 15 is
  // 15. The quotient still has its top at 0, so its own top adds nothing when it is also the line.
  const std::int32_t Y1 = clamp_to_int(
      std::max(std::int64_t{K->box.top} + K->baseline + m.gap4, std::int64_t{Q->extent.bottom} + m.one));

  const std::int64_t Dgap = at_least(std::int64_t{m.gap5} - trunc_to_int(m.a), m.one);
  // The rule takes t below Y1, and the dividend follows after its gap.
  move_box(P, 0, Y1 + Dgap + m.t);

  cvariable_division_behaviour.fit_size(eqn, S, P, Y1, m.Wg);
  if (quotient_wider) widen_sign_for_quotient(S, Q, P);

  // The extent is taken from the sign, so it has to wait until a wider quotient has stretched the
  // box.
  S->extent = division_extent(eqn, *S);
  shift_right_of_sign({Q, P, S}, S);

  finish_division(node, P, P, first_line_of(P));
}

ceq_ptr ctempl_rdivision::create() const { return create_with(cvariable_rdivision_behaviour.create()); }

bool ctempl_rdivision::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create());
}

void ctempl_rdivision::layout(ceqn& eqn, ceq* node) const {
  std::array<ceq*, 2> c{};
  if (!placed_children(node, c)) return;
  ceq* const K = c[0];
  ceq* const S = c[1];
  const std::int32_t Wg = measure_division_glyph(eqn, node, bold_bit(eqn, S));

  // The bar runs under the dividend, so the last line guides the fit and also carries the
  // baseline. The dividend keeps its top at 0.
  const ceq* const line = last_line_of(K);
  cvariable_rdivision_behaviour.fit_size(eqn, S, K, line->box.top, static_cast<std::uint32_t>(line->box.bottom), Wg);

  shift_right_of_sign({K, S}, S);

  finish_division(node, K, K, line);
}

ceq_ptr ctempl_rdivision_quotient::create() const { return create_with(cvariable_rdivision_behaviour.create()); }

bool ctempl_rdivision_quotient::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create());
}

void ctempl_rdivision_quotient::layout(ceqn& eqn, ceq* node) const {
  std::array<ceq*, 3> c{};
  if (!placed_children(node, c)) return;
  ceq* const P = c[0];
  ceq* const Q = c[1];
  ceq* const S = c[2];
  const quotient_measures m = measure_quotient_form(eqn, node, Q, S);

  const bool quotient_wider = align_right_edges(P, Q);

  const ceq* const L = last_line_of(Q);
  // Only a multibox has a line box inside the slot to report; for other slots the fit gets 0 as
  // the bottom.
  const std::int32_t bottom = Q->kind == kind_multibox ? L->box.bottom : 0;
  cvariable_rdivision_behaviour.fit_size(eqn, S, Q, L->box.top, static_cast<std::uint32_t>(bottom), m.Wg);

  if (quotient_wider) widen_sign_for_quotient(S, P, Q);

  const std::int64_t g = at_least(m.gap4, m.one);
  // This leaves the rule plus the gap between the last line's ink and the sign's bottom. With a
  // bottom of 40, g of 3, a line top of 0, ink to 14 and a rule of 1, the dividend moves to 40 -
  // 18 = 22 and its ink ends at 36.
  move_box(Q, 0, std::int64_t{S->box.bottom} - (g + L->box.top + L->extent.bottom + m.t));

  // The quotient hangs below the sign's box, so the sign has to be fitted first.
  move_box(P, 0, std::int64_t{S->box.bottom} + at_least(std::int64_t{m.gap5} - trunc_to_int(m.a), m.one));

  shift_right_of_sign({P, Q, S}, S);

  finish_division(node, P, Q, L);
}

ceq_ptr ctempl_angle_division::create(std::int32_t angle_code) const {
  switch (angle_code) {
    case stretchy_angle_division: return create_with(cvariable_angle_division_behaviour.create());
    case stretchy_angle_division_variable: return create_with(cvariable_angle_division_variable_behaviour.create());
    // The null reaches insert_built, which answers false.
    default: return nullptr;
  }
}

bool ctempl_angle_division::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info,
                                            std::int32_t angle_code) const {
  return insert_built(editor, info, create(angle_code));
}

void ctempl_angle_division::layout(ceqn& eqn, ceq* node) const {
  std::array<ceq*, 2> c{};
  if (!placed_children(node, c)) return;
  ceq* const K = c[0];
  ceq* const S = c[1];
  const float Ts = size_points(eqn, node);
  const std::int32_t t = rule_thickness(eqn, spacing_view(eqn, fraction_rule_setting(node), Ts),
                                        bold_bit(eqn, S) != 0, rule_rounding::rounded);
  // The sign carries its rule thickness in code and the content's size in level; both are set
  // before its extent is taken.
  S->code = static_cast<std::uint32_t>(t);
  S->level = K->size_index();
  const std::int32_t gap4 = trunc_to_int(spacing_view(eqn, spacing_numerator_height, Ts));
  const std::int32_t ov = round_to_int(spacing_view(eqn, spacing_fraction_bar_overhang, Ts));
  const std::int32_t w = round_to_int(spacing_view(eqn, spacing_angle_division_width, Ts));
  std::int32_t h = round_to_int(spacing_view(eqn, spacing_angle_division_height, Ts));
  // The width is not needed here, but the centred baseline uses the glyph this stores.
  measure_division_glyph(eqn, node, 0);

  // With h at 20 and content 35 high, the growing form takes 35 and the fixed form stays at 20.
  if (S->subtype == stretchy_angle_division_variable) h = std::max(h, K->extent.height());

  const ceq* const O = last_line_of(K);
  S->box.set(0, 0, clamp_to_int(std::int64_t{K->box.width()} + w + 2 * std::int64_t{ov}),
             clamp_to_int(std::int64_t{h} + gap4 + t));
  S->extent = division_extent(eqn, *S);

  // A width of 40 with w of 10 and ov of 2 gives a sign 54 wide. The content then starts at 54 - 2
  // - 40 = 12, which leaves w + ov for the stroke on the left and ov on the right.
  move_box(K, std::int64_t{S->box.width()} - ov - K->box.width(), 0);

  const double one = scale_to_view(1.0f, eqn.view_rate);
  const double below_baseline = static_cast<double>(O->box.top) + gap4;
  const double below_ink = one + K->extent.bottom - O->baseline;
  // U is the distance from the last baseline to the rule's top, the larger of gap4 and one point
  // below the ink. With baseline 10, line top 0, gap4 of 3 and ink to 14, U is 5. A sign 24 high
  // with a rule of 1 then moves to 10 - 24 + 1 + 5 = -8, so its bottom is at 16. The sum stays in
  // doubles and is truncated once.
  const double U = below_baseline > below_ink ? below_baseline : below_ink;
  move_box(S, 0, trunc_to_int(static_cast<double>(O->baseline) - S->box.height() + t + U));

  finish_division(node, K, K, O);
}
