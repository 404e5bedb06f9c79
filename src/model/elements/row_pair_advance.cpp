/*
 * Decides how far a right neighbour stands from the node on its left. Both nodes are classified
 * first; when each is a char of a known subtype or a template, a routine from a four by four table
 * answers, and other pairs fall through to rules based on width. The table's template row and
 * column start out null and are filled by registration, so this has to happen before layout for
 * those gaps to apply.
 */
#include <algorithm>

#include "model/elements/celem_rows.h"
#include "model/elements/celem_space_font.h"
#include "model/tree/ceqn.h"
#include "model/elements/class_spacing.h"
#include "model/elements/row_metrics.h"
#include "model/elements/space_width.h"
#include "model/settings/spacing_entries.h"

// The advance of a left node before its right neighbour, chosen by the pair's kinds and char
// subtypes.

namespace {

constexpr std::uint32_t space_type_thin = 0;
constexpr std::uint32_t first_negative_space = 30;
constexpr std::uint32_t last_negative_space = 39;

// Neighbours whose pairs have their own gap routine.
enum neighbour : int { text_char, symbol_char, wide_char, template_node, other_node };

// The result indexes gap_routines directly, so the enumerators must keep the order of its rows and
// columns. other_node is 4, outside the table, and has to be ruled out before any lookup.
neighbour neighbour_of(const ceq* node) {
  if (node->kind == kind_template) return template_node;
  if (node->kind != kind_char) return other_node;
  if (node->subtype == char_text) return text_char;
  if (node->subtype == char_symbol) return symbol_char;
  if (node->subtype == char_wide) return wide_char;
  return other_node;
}

// Rows: the left neighbour; columns: the right one (text, symbol, wide, template). The template
// row and column come from the templates.
row_pair_gap gap_routines[4][4] = {
    {advance_text_text, advance_text_symbol, advance_text_wide, nullptr},
    {advance_symbol_text, advance_symbol_symbol, advance_symbol_wide, nullptr},
    {advance_wide_text, advance_wide_symbol, advance_wide_wide, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// A thin space (type 0) after a char or template pulls it one point closer.
std::int32_t before_thin_space(const ceqn& eqn, std::int32_t width) {
  // Width 50 at view rate 200 becomes 48; a fraction is cut off.
  return static_cast<std::int32_t>(static_cast<float>(width) - static_cast<float>(eqn.view_rate) / 100.0f);
}

std::int32_t template_before_space(ceqn& eqn, const ceq* left, const ceq* space) {
  const std::int32_t width = left->box.width();
  if (space->subtype == space_type_thin) return before_thin_space(eqn, width);
  // Only the negative types change the template's advance; before other spaces it keeps its width.
  if (space->subtype < first_negative_space || space->subtype > last_negative_space) return width;
  celem_space_font space_font;
  // Needs a parent, which pair_advance has checked before it calls here.
  const float row_size = measure_row(eqn, left->parent).view_size;
  const float gap = space_width(static_cast<int>(space->subtype), row_size, eqn.view_rate, space_font);
  // The gap is negative, so adding it pulls the space closer: type 33 at view rate 200 turns width
  // 50 into 46.
  return static_cast<std::int32_t>(static_cast<float>(width) + gap);
}

}  // namespace

// Each call replaces all seven entries; one left null makes its pair use the left node's width
// again.
void register_template_pair_gaps(const template_pair_gaps& gaps) {
  gap_routines[text_char][template_node] = gaps.text_template;
  gap_routines[symbol_char][template_node] = gaps.symbol_template;
  gap_routines[wide_char][template_node] = gaps.wide_template;
  gap_routines[template_node][text_char] = gaps.template_text;
  gap_routines[template_node][symbol_char] = gaps.template_symbol;
  gap_routines[template_node][wide_char] = gaps.template_wide;
  gap_routines[template_node][template_node] = gaps.template_template;
}

std::int32_t celem_box::pair_advance(ceqn& eqn, const ceq* left, const ceq* right) {
  if (left == nullptr || left->parent == nullptr) return 0;
  const std::int32_t width = left->box.width();
  if (right == nullptr) {
    const bool ink_rule = eqn.spacing(spacing_last_char_ink_switch).value() == 1.0f;
    // With the switch on, the last char takes at least its advance less its bearing: width 40,
    // advance 45 and bearing 2 give 43.
    if (left->kind == kind_char && ink_rule) return std::max(width, left->text().advance - left->text().bearing);
    return width;
  }
  const neighbour l = neighbour_of(left);
  const neighbour r = neighbour_of(right);
  if (l != other_node && r != other_node) {
    const row_pair_gap gap = gap_routines[l][r];
    return gap != nullptr ? gap(eqn, left, right) : width;
  }
  if (l == template_node && right->kind == kind_space) return template_before_space(eqn, left, right);
  if (l != other_node && right->kind == kind_space) {
    // For a char only the thin space matters; the negative types 30 to 39 leave its width alone,
    // unlike for a template.
    return right->subtype == space_type_thin ? before_thin_space(eqn, width) : width;
  }
  // A signed difference: a space whose right edge lies left of its left edge moves the next node
  // back.
  if (left->kind == kind_space) return left->box.right - left->box.left;
  if (left->kind == kind_mathstrut_h && right->kind != kind_char) return left->extent.width();
  return width;
}
