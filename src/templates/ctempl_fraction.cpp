/*
 * Builds, inserts, reads, resizes and lays out the fraction templates. The shared base class works
 * from a small shape record, so the concrete classes add little more than their symbol and their
 * layout. Each layout first brings the three children to the origin, then works with relative
 * moves, sizes the line symbol from the operands, and finally derives the template's box, baseline
 * and extent. The stacked pair shares one layout and the diagonal pair another, while the slashed
 * form has its own.
 */
#include "templates/ctempl_fraction.h"

#include <algorithm>
#include <initializer_list>

#include "core/myfont.h"
#include "core/rounding.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/owntext/qjf_errors.h"
#include "model/settings/size_levels.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"
#include "platform/services.h"
#include "stretchy/cvariable_rule.h"
#include "stretchy/cvariable_slash.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

constexpr std::uint32_t slot_main = 0;
constexpr std::uint32_t slot_lower = 1;
constexpr std::uint32_t slot_upper = 2;
// The first number is the subtype and the second the level with which the empty slot is created.
constexpr slot_role main_slot{slot_main, 0};
constexpr slot_role lower_script_slot{slot_lower, 1};
constexpr slot_role upper_script_slot{slot_upper, 1};

// The bars a stacked fraction's factory makes by code; any other code makes a single line.

struct fraction_children {
  // What the first two mean depends on the template: the stacked layout takes the first as the
  // denominator, the diagonal one as the numerator.
  ceq* first;
  ceq* second;
  ceq* symbol;
};

// The three children in their fixed order, moved to the template's origin; false when one is
// missing.
bool placed_children(ceq* node, fraction_children& out) {
  if (node == nullptr) return false;
  out.first = node->child;
  out.second = out.first != nullptr ? out.first->next : nullptr;
  out.symbol = out.second != nullptr ? out.second->next : nullptr;
  // The symbol is null whenever an earlier child is, so this one test covers the three. It comes
  // before the moves, so an incomplete template stays as it was.
  if (out.symbol == nullptr) return false;
  for (ceq* c : {out.first, out.second, out.symbol}) move_to_origin(c);
  return true;
}

bool is_bold(const ceqn& eqn, const ceq* symbol) {
  return (eqn.node_font_style(symbol) & myfont::style_bold) != 0;
}

// How steeply a slanted stroke rises: the factor times the font's full height over its ascent.
// A font measured without ascent gives no finite slope; 0 then stands for an upright stroke.
double stroke_slope(const myfont& font, double factor) {
  if (font.ascent <= 0) return 0.0;
  // Ascent 800 and descent 200 give 1.25 with factor 1 and 2.5 with factor 2; the larger factor
  // makes a steeper stroke.
  return factor * static_cast<double>(font.ascent + font.descent) / font.ascent;
}

// How far right a stroke of the slope runs while it rises by the height.
double stroke_run(double height, double slope) { return slope != 0.0 ? height / slope : 0.0; }

void finish_symbol(ceq* symbol, std::int32_t t) {
  // The extent is built from width and height, not from the box's edges, so it starts at 0
  // wherever the box stands.
  symbol->extent.set(0, 0, symbol->box.width(), symbol->box.height());
  symbol->code = static_cast<std::uint32_t>(t);
}

// A slanted stroke's band inks past its box.
void finish_stroke(ceq* stroke, std::int32_t t) {
  stroke->extent = slash_extent(stroke->box);
  stroke->code = static_cast<std::uint32_t>(t);
}

// The diagonal layout of ids 8 and 9; the script twin takes its rule from its own size entry,
// truncated and never bold.
void layout_diagonal(ceqn& eqn, ceq* node, bool script) {
  fraction_children c{};
  if (!placed_children(node, c)) return;
  ceq* const P = c.first;
  ceq* const Q = c.second;
  ceq* const S = c.symbol;
  const float Ts = size_points(eqn, node);
  const std::int32_t gs = trunc_to_int(spacing_view(eqn, spacing_slash_gap, Ts));
  // The ordinary form looks up the entry for its parent, not for itself. A template without a
  // parent still works, because the lookup answers null with the plain bar entry.
  const std::int32_t t =
      script ? rule_thickness(eqn, spacing_view(eqn, fraction_rule_setting(node), Ts), false, rule_rounding::truncated)
             : rule_thickness(eqn, spacing_view(eqn, fraction_rule_setting(node->parent), Ts), is_bold(eqn, S),
                              rule_rounding::rounded);
  set_template_font(eqn, node, false);
  const std::int32_t A = node->text().ascent;
  const std::int32_t D = node->text().descent;

  // The second operand leaves room for gap, stroke and gap: right edge 400, gap 30 and stroke 10
  // put it at 470. Vertically it starts one unit below the first operand's ink.
  move_box(Q, std::int64_t{P->box.right} + 2 * std::int64_t{gs} + t,
           std::int64_t{P->box.top} + P->extent.bottom + 1);

  const double k = stroke_slope(node->text(), 1.0);

  // The stroke passes through x0 at the height where the first operand's ink has just ended. From
  // there it runs right while rising to the top and left while falling to the foot of the second
  // operand's ink. With x0 431, slope 1.25, both heights 500 and stroke 10, the box reaches from
  // 31 to 841.
  const double x0 = static_cast<double>(P->box.right) + gs + 1;
  const double h1 = static_cast<double>(P->extent.bottom) + 1;
  S->box.set(trunc_to_int(x0 - stroke_run(Q->extent.bottom, k)), 0, trunc_to_int(x0 + stroke_run(h1, k) + t),
             trunc_to_int(static_cast<double>(Q->box.top) + Q->extent.bottom));

  // A deep second operand can push the stroke's foot left of the first operand. A left edge at -60
  // moves the three parts 60 to the right, so the template starts at 0 again.
  const std::int64_t s = -std::int64_t{std::min(P->box.left, S->box.left)};
  move_right({P, Q, S}, s);

  finish_stroke(S, t);

  ceq_size_to_children(node);
  switch (template_alignment(node)) {
    case align_center: node->baseline = center_baseline(node->box, node->text()); break;
    case align_bottom: node->baseline = bottom_baseline(node, Q); break;
    // Sets the top of the lower operand at the middle of a text line. With top 701, ascent 800 and
    // descent 200 the baseline is 701 + 800 - 500 = 1001.
    default: node->baseline = clamp_to_int(std::int64_t{Q->box.top} + A - (A + D) / 2); break;
  }
  ceq_compute_extent(node);
}

}  // namespace

std::int32_t fraction_rule_setting(const ceq* node) {
  // Null is a valid argument here: layout_diagonal passes the parent, which may be missing.
  if (node == nullptr) return spacing_fraction_bar_thickness;
  if (ceq_is_fraction_template(node->parent)) return spacing_fraction_sub_bar_thickness;
  if (node->kind == kind_template &&
      (node->subtype == template_script_vertical_fraction || node->subtype == template_script_diagonal_fraction)) {
    return spacing_fraction_sub_bar_thickness;
  }
  // Script size alone is not enough; the node must also sit directly in a box.
  if (node->parent != nullptr && node->parent->kind == kind_box && is_script_size_index(node->size_index())) {
    return spacing_fraction_sub_bar_thickness;
  }
  return spacing_fraction_bar_thickness;
}

const ctempl_vertical_fraction ctempl_vertical_fraction_behaviour{{6, {main_slot, main_slot}, false}};
// The lower slot is listed first because the stacked layout reads its first child as the
// denominator.
const ctempl_script_vertical_fraction ctempl_script_vertical_fraction_behaviour{
    {7, {lower_script_slot, upper_script_slot}, true}};
const ctempl_diagonal_fraction ctempl_diagonal_fraction_behaviour{{8, {main_slot, main_slot}, false}};
// The order is the reverse of the stacked script form, since here the first child is the
// numerator.
const ctempl_script_diagonal_fraction ctempl_script_diagonal_fraction_behaviour{
    {9, {upper_script_slot, lower_script_slot}, true}};
const ctempl_slash_fraction ctempl_slash_fraction_behaviour{{10, {main_slot, main_slot}, false}};

// Insertion, reading and resizing take the slots' level from here, so the three agree on it.
std::uint32_t ctempl_fraction::slot_level(std::uint32_t level) const {
  return form_.script ? script_size_level(level) : level;
}

ceq_ptr ctempl_fraction::create_with(ceq_ptr symbol) const {
  return create_aligned_template(form_.id, form_.slots, std::move(symbol));
}

bool ctempl_fraction::insert_built(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node,
                                   bool numerator_first) const {
  if (node == nullptr) return false;
  // The children are followed without null tests, which relies on the node coming from create_with
  // with two slots and a symbol. The raw pointers are fetched before ownership is passed on below.
  ceq* const first = node->child;
  ceq* const second = first->next;
  ceq* const symbol = second->next;
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  for (ceq* child : {first, second, symbol}) stamp_insert_format(editor, child, slot_level(level));
  const bool western = platform::current_services().state.settings.western == 1;
  // In a stacked fraction the second child is the numerator. The diagonal and slashed forms pass
  // false, as their first child is already the operand that is read first.
  return insert_with_caret_in(editor, info, std::move(node), numerator_first && western ? second : first);
}

void ctempl_fraction::set_size_level(ceq* node, std::uint32_t level) const {
  ceq* const first = node != nullptr ? node->child : nullptr;
  ceq* const second = first != nullptr ? first->next : nullptr;
  ceq* const symbol = second != nullptr ? second->next : nullptr;
  // Nothing is resized unless the three children are present.
  if (symbol == nullptr) return;
  set_slot_size_level(first, slot_level(level));
  set_slot_size_level(second, slot_level(level));
  symbol->reset_format(level);
}

ceq_ptr ctempl_fraction::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                   std::uint32_t level) const {
  expect_template_byte(reader, '{');
  const std::int32_t alignment = read_alignment(items);
  ceq_ptr node = new_template_node(form_.id, level);
  attach_alignment(node.get(), alignment);
  // The stream is read in child order, so these calls cannot be swapped. The first slot must also
  // be attached before the others, which are appended as siblings of node->child.
  ceq_set_children(node.get(), read_template_slot(reader, form_.slots[0].subtype, slot_level(level)));
  ceq_append_siblings(node->child, read_template_slot(reader, form_.slots[1].subtype, slot_level(level)));
  ceq_append_siblings(node->child, read_template_symbol(reader, slot_level(level)));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_fraction::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq_ptr ctempl_vertical_fraction::create(std::int32_t bar_code) const {
  switch (bar_code) {
    case stretchy_horizontal_double_line: return create_with(cvariable_horizontal_double_line_behaviour.create());
    case stretchy_horizontal_triple_line: return create_with(cvariable_horizontal_triple_line_behaviour.create());
    case stretchy_horizontal_transparent_line:
      return create_with(cvariable_horizontal_transparent_line_behaviour.create());
    default: return create_with(cvariable_horizontal_line_behaviour.create());
  }
}

bool ctempl_vertical_fraction::get_children(ceq* node, ceq*& numerator, ceq*& denominator, ceq*& bar) {
  // A null node leaves the three output references untouched. With any other node the result is
  // true even if parts are missing, so a caller has to test each pointer.
  if (node == nullptr) return false;
  denominator = node->child;
  numerator = denominator != nullptr ? denominator->next : nullptr;
  bar = numerator != nullptr ? numerator->next : nullptr;
  return true;
}

void ctempl_vertical_fraction::layout_stacked(ceqn& eqn, ceq* node) {
  fraction_children c{};
  if (!placed_children(node, c)) return;
  // The denominator is the first child although it ends up at the bottom.
  ceq* const Q = c.first;
  ceq* const P = c.second;
  ceq* const B = c.symbol;
  const float Ts = size_points(eqn, node);
  // The two baseline distances scale with the size of the operand they belong to; overhang, rule
  // and least gap scale with the template's own size.
  const std::int32_t gN = trunc_to_int(spacing_view(eqn, spacing_numerator_height, size_points(eqn, P)));
  const std::int32_t gD = trunc_to_int(spacing_view(eqn, spacing_denominator_depth, size_points(eqn, Q)));
  const std::int32_t ov = trunc_to_int(spacing_view(eqn, spacing_fraction_bar_overhang, Ts));
  const std::int32_t t =
      rule_thickness(eqn, spacing_view(eqn, fraction_rule_setting(node), Ts), is_bold(eqn, B), rule_rounding::rounded);
  // A negative setting counts as 0, so the least gap never lets the ink run into the bar.
  const std::int32_t gmin = std::max(0, trunc_to_int(spacing_view(eqn, spacing_fraction_min_bar_gap, Ts)));
  set_template_font(eqn, node, true);
  const float a = nominal_ascent(eqn, Ts);
  const float d = nominal_descent(eqn, Ts);

  const std::int64_t W = std::max(P->box.width(), Q->box.width());
  // Any other symbol is left at its own size; the fraction still forms around it.
  if (const auto* rule = dynamic_cast<const cvariable_rule*>(variable_behaviour(B->subtype))) {
    // The bar spans the wider operand plus the overhang on both sides: width 400 and overhang 20
    // give 440.
    rule->fit_size(eqn, B, clamp_to_int(W + 2 * std::int64_t{ov}), t);
  }
  finish_symbol(B, t);

  // Centred on the bar's final width, so this has to follow the fitting. A bar 40 wider than the
  // operand moves it by 20.
  move_box(P, (std::int64_t{B->box.width()} - P->box.width()) / 2, 0);
  move_box(Q, (std::int64_t{B->box.width()} - Q->box.width()) / 2, 0);

  const ceq* const L = last_line_of(P);
  // The bar keeps gN below the numerator's last baseline, or gmin below its ink if that is lower.
  // Last line at 300 with baseline 200 and gN 100 give 600; ink ending at 580 with gmin 30 gives
  // 610, which wins.
  move_box(B, 0, std::max(std::int64_t{L->box.top} + L->baseline + gN, std::int64_t{P->extent.bottom} + gmin));

  // The first term sets a baseline of nominal ascent gD below the bar, the second keeps the ink
  // gmin away. With gD 900, ascent 800, gmin 30 and ink starting at 10, the choice is 100 against
  // 20, so 100. The bar must already be in place, as its bottom edge is the start.
  move_box(Q, 0,
           std::int64_t{B->box.bottom} +
               std::max(std::int64_t{gD} - trunc_to_int(a), std::int64_t{gmin} - Q->extent.top));

  ceq_size_to_children(node);
  switch (template_alignment(node)) {
    case align_center: node->baseline = center_baseline(node->box, node->text()); break;
    case align_bottom: node->baseline = bottom_baseline(node, Q); break;
    default:
      // The bar's middle lies on the axis of the text: nominal ascent 800 and descent 200 put the
      // baseline 300 below it.
      node->baseline = clamp_to_int((std::int64_t{B->box.top} + B->box.bottom) / 2 + trunc_to_int(a - (a + d) * 0.5));
      break;
  }
  ceq_compute_extent(node);
}

bool ctempl_vertical_fraction::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info,
                                               std::int32_t bar_code) const {
  return insert_built(editor, info, create(bar_code), true);
}

void ctempl_vertical_fraction::layout(ceqn& eqn, ceq* node) const { layout_stacked(eqn, node); }

ceq_ptr ctempl_script_vertical_fraction::create() const {
  return create_with(cvariable_horizontal_line_behaviour.create());
}

bool ctempl_script_vertical_fraction::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create(), true);
}

void ctempl_script_vertical_fraction::layout(ceqn& eqn, ceq* node) const {
  // The geometry is that of the full-size form; the difference comes from the slots' level and the
  // sub-bar entry that fraction_rule_setting picks.
  ctempl_vertical_fraction::layout_stacked(eqn, node);
}

ceq_ptr ctempl_diagonal_fraction::create() const { return create_with(cvariable_slash_behaviour.create()); }

bool ctempl_diagonal_fraction::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create(), false);
}

void ctempl_diagonal_fraction::layout(ceqn& eqn, ceq* node) const { layout_diagonal(eqn, node, false); }

ceq_ptr ctempl_script_diagonal_fraction::create() const { return create_with(cvariable_slash_behaviour.create()); }

bool ctempl_script_diagonal_fraction::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create(), false);
}

void ctempl_script_diagonal_fraction::layout(ceqn& eqn, ceq* node) const { layout_diagonal(eqn, node, true); }

ceq_ptr ctempl_slash_fraction::create() const { return create_with(cvariable_slash_behaviour.create()); }

bool ctempl_slash_fraction::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_built(editor, info, create(), false);
}

void ctempl_slash_fraction::layout(ceqn& eqn, ceq* node) const {
  fraction_children c{};
  if (!placed_children(node, c)) return;
  ceq* const L = c.first;
  ceq* const R = c.second;
  ceq* const S = c.symbol;
  const float Ts = size_points(eqn, node);
  const std::int32_t gs = trunc_to_int(spacing_view(eqn, spacing_slash_gap, Ts));
  const std::int32_t t =
      rule_thickness(eqn, spacing_view(eqn, fraction_rule_setting(node), Ts), is_bold(eqn, S), rule_rounding::rounded);
  set_template_font(eqn, node, false);
  const std::int32_t D = node->text().descent;

  // The operand with the smaller baseline moves down: 500 against 700 moves the left one by 200.
  // The heights below are read after this step.
  if (L->baseline > R->baseline) {
    move_box(R, 0, std::int64_t{L->baseline} - R->baseline);
  } else {
    move_box(L, 0, std::int64_t{R->baseline} - L->baseline);
  }

  const std::int32_t H = std::max(L->box.bottom, R->box.bottom);

  // Twice the slope of the diagonal forms, so the stroke stands steeper between operands on one
  // line.
  const double m = stroke_slope(node->text(), 2.0);

  const double x0 = static_cast<double>(L->box.right) + gs;
  // Compared as unsigned: ink that ends above the baseline counts with its own negative depth.
  const std::int64_t ink_depth = std::int64_t{L->extent.bottom} - L->baseline;
  // With D 200, an ink depth of 250 gives 250 and one of 100 gives 200, but -50 wraps to a huge
  // unsigned value and is kept as -50.
  const std::int64_t dL =
      static_cast<std::uint32_t>(ink_depth) > static_cast<std::uint32_t>(D) ? ink_depth : std::int64_t{D};
  const double y0 = static_cast<double>(L->baseline) + static_cast<double>(dL) + gs;

  // The stroke passes through x0 at height y0 and spans from 0 to H. With x0 430, y0 800, H 1000,
  // slope 2.5 and stroke 10 it reaches from 350 to 760.
  S->box.set(trunc_to_int(x0 - stroke_run(H - y0, m)), 0, trunc_to_int(x0 + stroke_run(y0, m) + t), H);

  // Each operand follows the slant to keep its gap. The left one goes to where the stroke is at
  // its bottom edge: y0 800 and bottom 700 move it by 40. The right one is placed by the stroke's
  // position at its top edge.
  move_box(L, trunc_to_int(stroke_run(y0 - L->box.bottom, m)), 0);
  move_box(R, trunc_to_int(x0 + stroke_run(y0 - R->box.top, m) + t + gs), 0);

  finish_stroke(S, t);

  // The leftmost edge returns to 0, which can be a move in either direction, as the left operand
  // may have been shifted too.
  const std::int64_t s = -std::int64_t{std::min(S->box.left, L->box.left)};
  move_right({L, R, S}, s);

  ceq_size_to_children(node);
  switch (template_alignment(node)) {
    case align_center: node->baseline = center_baseline(node->box, node->text()); break;
    case align_bottom:
      node->baseline = clamp_to_int(std::int64_t{node->box.top} +
                                    std::max(ceq_max_baseline_at_level(L, L->size_index()),
                                             ceq_max_baseline_at_level(R, R->size_index())));
      break;
    default:
      // The first moves made these two sums equal, and the later ones were horizontal, so either
      // operand gives the common baseline.
      node->baseline =
          clamp_to_int(std::max(std::int64_t{L->box.top} + L->baseline, std::int64_t{R->box.top} + R->baseline));
      break;
  }
  ceq_compute_extent(node);
}
