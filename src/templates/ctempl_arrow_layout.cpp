/*
 * Lays out the arrow templates: it turns spacing settings into lengths, fits the arrow to the
 * width of its slots, moves the boxes against each other and finally sizes the node and sets its
 * baseline. The order matters, since centring needs the fitted arrow width, and the node's size
 * needs the final positions of the children. The template font must be set before the baseline,
 * which is derived from its ascent and descent. Labelled arrows place text around the arrow, while
 * slot arrows place the arrow against a single slot.
 */
#include "templates/ctempl_arrow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/invariant.h"
#include "core/mystring.h"
#include "core/rounding.h"
#include "model/settings/arrowhead.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/elements/geometry_rows.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable_arrow.h"
#include "templates/ctempl_arrow_codes.h"
#include "templates/ctempl_layout.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

// Settings are read from files unchecked: lengths made from them are held in the int range, and
// so are the sums and moves below.
int sum(std::int64_t a, std::int64_t b) { return clamp_to_int(a + b); }
// Division truncates toward zero, so 5 gives 2 and -5 gives -2.
int half(std::int64_t n) { return clamp_to_int(n / 2); }
float real(std::int64_t n) { return static_cast<float>(n); }

// The lengths of one template's settings: b is the template's point size as its level gives it.
template_units level_units(const ceqn& eqn, const ceq* node) {
  return {eqn, level_size_points(eqn, node)};
}

// A whole point size in the font record (template 40).
void set_rounded_template_font(const ceqn& eqn, ceq* node) {
  // Face, style and size are filled in before measure, which works from them. A size of 10.6
  // becomes 11.
  node->change_text([&](mychar& text) {
    eqn.node_font_name(node, text.face);
    text.style = 0;
    text.set_size(static_cast<float>(round_to_int(static_cast<float>(eqn.node_point_size(node)))));
    text.measure(static_cast<std::int32_t>(eqn.view_rate));
  });
}

// Sizes the arrow when the template's layout knows its code.
void fit_arrow(const ceqn& eqn, ceq* arrow, std::uint32_t template_id, std::int64_t wanted) {
  // The last child may be something other than a stretchy arrow; it then keeps the size it has.
  if (arrow->kind != kind_stretchy) return;
  const arrow_code_row* const row = find_arrow_code(static_cast<std::int32_t>(arrow->subtype));
  // Code 51 in template 40 stops here: its sized_by mask 0x36 lacks the bit 0x01, so the arrow
  // keeps its width.
  if (row == nullptr || (row->sized_by & arrow_template_mask(template_id)) == 0) return;
  // The length is clamped before the cast to unsigned; without that, -5 would turn into a length
  // of over four billion.
  row->arrow->fit_size(eqn, arrow, static_cast<std::uint32_t>(std::clamp<std::int64_t>(wanted, 0, std::numeric_limits<std::int32_t>::max())));
}

// An unknown code counts as having no direction, so the slot layout does not shift its arrow
// off-centre.
arrow_direction direction_of(const ceq* arrow) {
  const arrow_code_row* const row = find_arrow_code(static_cast<std::int32_t>(arrow->subtype));
  return row != nullptr ? row->direction : arrow_direction::none;
}

// Arrowhead units to layout units for the right arrowhead's points. A shape value of 0 (which a
// file's settings may give) leaves the head no height instead of dividing by zero.
float arrowhead_scale(const template_units& units, const ceq* node) {
  const ceqn& eqn = units.eqn;
  const float e = cunit_to_view(eqn.size(node->size_index()), units.b, eqn.view_rate);
  const float vb = units.points(units.b);
  const std::int32_t g = eqn.right_arrowhead.value();
  // The negated comparison also catches a NaN point size, which a plain test for zero or less
  // would let through.
  if (g <= 0 || !(vb > 0.0f)) return 0.0f;
  return e / (vb * static_cast<float>(g));
}

// The middle of the arrow at the middle of the template font's ascent-to-descent band.
int centred_baseline(const ceq* node, const myrect& around) {
  // With a box from 10 to 30, ascent 12 and descent 4 the result is 20 - 8 + 12 = 24; the font
  // band then runs from 12 to 28, and its middle is again 20.
  const std::int32_t a = node->text().ascent;
  const std::int32_t d = node->text().descent;
  return sum(sum(half(std::int64_t{around.top} + around.bottom), -((std::int64_t{a} + d) / 2)), a);
}

}  // namespace

void ctempl_labelled_arrow::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  ceq* const first = node->child;
  if (NEVER(first == nullptr)) return;
  ceq* const second = first->next;
  // Children are identified by position: under before over, then the arrow. A label the template
  // does not have stays null and is skipped below.
  ceq* const under = has_under() ? first : nullptr;
  ceq* const over = !has_under() ? first : has_over() ? second : nullptr;
  ceq* const arrow = labels_ == arrow_labels::under_and_over ? (second != nullptr ? second->next : nullptr) : second;
  if (NEVER(arrow == nullptr)) return;

  // Gaps: the under gap is taken against the point size of the label's own level.
  const template_units units = level_units(eqn, node);
  const int go = round_to_int(units.view(spacing_long_arrow_over_gap));
  // With two labels the over label supplies the point size; create, read_body and set_size_level
  // give both labels the same level.
  const ceq* const gap_label = labels_ == arrow_labels::under ? under : over;
  const float label_points = level_size_points(eqn, gap_label);
  const int gu = round_to_int(spacing_view(eqn, spacing_long_arrow_under_gap, label_points));

  if (labels_ == arrow_labels::under_and_over) {
    set_rounded_template_font(eqn, node);
  } else {
    set_template_font(eqn, node, false);
  }

  // Arrow length: the label's width plus the extra length at each end.
  const float extra = units.view(spacing_long_arrow_length);
  std::int32_t w = 0;
  if (under != nullptr) w = under->box.width();
  if (over != nullptr) w = std::max(w, over->box.width());
  // Labels 30 and 44 wide with an extra length of 6.5 ask for 44 + 13 = 57. The arrow must get its
  // length before the labels are centred on it.
  fit_arrow(eqn, arrow, id_, trunc_to_int(real(w) + 2.0f * extra));

  const float k = arrowhead_scale(units, node);
  const ceqn_glyph& head = eqn.right_arrowhead;
  const float y0 = real(head.point(0).y);
  // An empty head has no last point, and count - 1 would wrap to a huge index.
  const float yn = head.count() > 0 ? real(head.point(static_cast<std::size_t>(head.count() - 1)).y) : 0.0f;

  // The arrow's reference line lies go below the last baseline of the text above, and never
  // above that text's lowest ink.
  if (over != nullptr) {
    // In a label of several lines the last one is nearest the arrow, so its baseline is the one
    // the gap is measured from.
    const ceq* last_line = over;
    if (over->kind == kind_multibox && over->child != nullptr) last_line = ceq_last_sibling(over->child);
    const std::int64_t line_baseline = std::int64_t{last_line->box.top} + last_line->baseline;
    const std::int64_t d = over->extent.bottom - line_baseline;
    // With a baseline at 20, ink down to 26 and a gap of 4, d is 6 and wins: the reference line
    // lies at 26. With ink only down to 22 the gap decides and it lies at 24.
    move_box(arrow, 0, trunc_to_int(real(line_baseline) - y0 * k + real(std::max<std::int64_t>(go, d))));
  }

  // The list may hold a null for the label this template lacks.
  for (ceq* label : {under, over}) {
    if (label != nullptr) move_box(label, half(std::int64_t{arrow->box.width()} - label->box.width()), 0);
  }

  if (under != nullptr) {
    const ceq* first_line = under;
    // For the text below, the first line is the one nearest the arrow.
    if (under->kind != kind_box && under->child != nullptr) first_line = under->child;
    // The gap runs to the first baseline, not to the top of the label: a gap of 15 over a baseline
    // at 12 leaves 3 to add. A line taller than the gap adds nothing.
    const std::int64_t e = std::max<std::int64_t>(std::int64_t{gu} - first_line->baseline, 0);
    move_box(under, 0, trunc_to_int(real(arrow->box.bottom) - yn * k + real(e)));
    const std::int64_t ink_top = std::int64_t{under->box.top} + under->extent.top;
    // Ink can rise above the label's box. If the arrow ends at 40 and the ink starts at 38, the
    // label goes down by 2 more. This check needs the position set just before.
    if (arrow->box.bottom > ink_top) move_box(under, 0, arrow->box.bottom - ink_top);
  }

  ceq_size_to_children(node);
  node->baseline = centred_baseline(node, arrow->box);
  ceq_compute_extent(node);
}

void ctempl_slot_arrow::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  ceq* const slot = node->child;
  ceq* const arrow = slot != nullptr ? slot->next : nullptr;
  if (NEVER(arrow == nullptr)) return;

  const template_units units = level_units(eqn, node);
  // Only the lengths of the current placement are loaded; the others stay 0.
  float over_height = 0.0f;
  float gap_above = 0.0f;
  float under_depth = 0.0f;
  float gap_below = 0.0f;
  float centre_height = 0.0f;
  switch (placement_) {
    case arrow_placement::over:
      over_height = units.view(spacing_over_arrow_height);
      gap_above = units.view(spacing_over_min_gap_above);
      break;
    case arrow_placement::under:
      under_depth = units.view(spacing_under_arrow_depth);
      // A negative setting counts as no gap, so it cannot pull the arrow up into the slot's ink.
      gap_below = std::max(units.view(spacing_under_min_gap_below), 0.0f);
      break;
    case arrow_placement::center:
      centre_height = units.view(spacing_center_arrow_height);
      break;
  }
  int least = round_to_int(units.view(spacing_min_arrow_width));
  if (placement_ == arrow_placement::over) least = std::max(least, 1);
  std::int64_t head = round_to_int(units.view(spacing_arrow_head_overhang));
  std::int64_t tail = round_to_int(units.view(spacing_arrow_tail_overhang));

  set_template_font(eqn, node, false);

  // Arrow length: the slot with the overhangs, never shorter than a point.
  const std::int64_t w = slot->box.width();
  const float one_point = units.points(1.0f);
  const auto code = static_cast<std::int32_t>(arrow->subtype);
  std::int64_t wanted = 0;
  if (code == stretchy_leftrightarrow) {
    // Both ends carry a head here, so the head overhang counts twice. With w 4, head -5 and a
    // point of 2 the sum is -6; head becomes -1 and the length 2.
    if (real(w + 2 * head) < one_point) head += -(trunc_to_int(real(w + 2 * head) - one_point) / 2);
    wanted = std::max<std::int64_t>(w + 2 * head, least);
  } else {
    if (real(tail + w + head) < one_point) {
      // Both overhangs grow by the same amount, which keeps their difference for the off-centre
      // shift below. With tail -4, w 4, head -6 and a point of 2, x is -4: tail becomes 0, head -2
      // and the length 2.
      const std::int64_t x = trunc_to_int(real(tail + w + head) - one_point) / 2;
      head -= x;
      tail -= x;
    }
    wanted = std::max<std::int64_t>(tail + w + head, least);
  }
  fit_arrow(eqn, arrow, id_, wanted);

  // The wider box stays where it is and the narrower one is centred in it, so neither gets a
  // negative left edge here.
  if (arrow->box.width() > slot->box.width()) {
    move_box(slot, half(std::int64_t{arrow->box.width()} - slot->box.width()), 0);
  } else {
    move_box(arrow, half(std::int64_t{slot->box.width()} - arrow->box.width()), 0);
  }

  // Unequal overhangs: the arrow stands off-centre toward its head.
  const arrow_direction direction = direction_of(arrow);
  const bool points_left = direction == arrow_direction::left;
  const bool points_right = direction == arrow_direction::right;
  if (head != tail && (points_left || points_right)) {
    const std::int64_t x = placement_ == arrow_placement::over ? round_to_int(real(head - tail) * 0.5f) : half(head - tail);
    const bool arrow_inside = arrow->box.left > slot->box.left;
    // The inner box is the one moved, and the sign follows from which one that is. For a right
    // arrow with head 6, tail 2 and a slot 20 wide, the arrow is 28 wide and the slot starts at 4;
    // x is 2, the slot moves to 2, and the overhangs come out as 2 and 6.
    ceq* const moved = arrow_inside ? arrow : slot;
    const std::int64_t dx = (points_right == arrow_inside) ? x : -x;
    move_box(moved, dx, 0);
    if (dx < 0) {
      // For a left arrow this is how far the arrow starts left of the slot, for a right arrow how
      // far the slot starts left of the arrow. Moving both boxes by it restores the left edge and
      // keeps their offset.
      const std::int64_t shift = points_left ? std::int64_t{slot->box.left} - arrow->box.left
                                             : std::int64_t{arrow->box.left} - slot->box.left;
      if (shift > 0) {
        move_box(arrow, shift, 0);
        move_box(slot, shift, 0);
      }
    }
  }

  if (placement_ == arrow_placement::over) {
    const ceq* const last = slot->child != nullptr ? ceq_last_sibling(slot->child) : nullptr;
    // A slanted last character leans past its box. The arrow's box and extent are widened only
    // after fitting and centring, so neither of these is affected.
    if (last != nullptr && last->kind == kind_char && (eqn.node_font_style(last) & myfont::style_italic) != 0) {
      const int overhang = round_to_int(units.view(spacing_arrow_italic_overhang));
      arrow->box.right = sum(arrow->box.right, overhang);
      arrow->extent.right = sum(arrow->extent.right, overhang);
    }
  }

  const float nested_gap = units.view(spacing_nested_bar_gap);
  const float arrow_baseline = real(arrow->baseline);
  const float slot_baseline = real(slot->baseline);
  switch (placement_) {
    case arrow_placement::over: {
      const float ink_top = real(std::int64_t{slot->box.top} + slot->extent.top);
      // This much downward movement puts the slot's ink gap_above below the arrow's baseline; both
      // branches use it as a minimum.
      const float clear_ink = arrow_baseline + gap_above - ink_top;
      std::int32_t t = 0;
      float dy = 0.0f;
      if (nested_gap > 0.0f && row_over_template_top(slot, t)) {
        dy = std::max(arrow_baseline + nested_gap - real(t), clear_ink);
      } else {
        // Arrow baseline 5, height 12 and slot baseline 10 ask for 7; if the ink needs only 6, the
        // slot goes down by 7. The arrow itself stays in place.
        dy = std::max(arrow_baseline + over_height - slot_baseline, clear_ink);
      }
      move_box(slot, 0, round_to_int(dy));
      break;
    }
    case arrow_placement::under: {
      const float below_baseline = slot_baseline + under_depth - arrow_baseline;
      std::int32_t u = 0;
      float dy = 0.0f;
      // When the slot's content supplies its own bottom line u, the nested gap from there replaces
      // the ink test.
      if (nested_gap > 0.0f && row_under_template_bottom(slot, u)) {
        dy = std::max(below_baseline, real(u) + nested_gap - arrow_baseline);
      } else {
        const float ink_bottom = real(std::int64_t{slot->box.top} + slot->extent.bottom);
        // Slot baseline 20, depth 6 and arrow baseline 4 ask for 22; ink down to 25 with a gap of
        // 2 asks for 23, so the arrow goes down by 23.
        dy = std::max(below_baseline, ink_bottom + gap_below - arrow_baseline);
      }
      move_box(arrow, 0, round_to_int(dy));
      break;
    }
    case arrow_placement::center: {
      const float middle = real(std::int64_t{slot->box.top} + slot->box.bottom) * 0.5f;
      // In a slot from 0 to 30, with arrow baseline 4 and height 3, the arrow moves by 15 - 4 - 3
      // = 8, which puts its baseline at 12, 3 above the middle.
      move_box(arrow, 0, round_to_int(middle - arrow_baseline - centre_height));
      // An arrow that rises above the origin takes the slot down with it, so their relative
      // position holds.
      if (arrow->box.top < 0) {
        const std::int64_t down = -std::int64_t{arrow->box.top};
        move_box(arrow, 0, down);
        move_box(slot, 0, down);
      }
      break;
    }
  }

  ceq_size_to_children(node);
  // Centre alignment reads the node's box and must therefore follow the sizing above. Bottom
  // alignment takes the larger of the slot's baseline and the one found at the slot's level; any
  // other value uses the slot's own baseline.
  const std::int32_t align = template_alignment(node);
  if (align == align_center) {
    node->baseline = centred_baseline(node, node->box);
  } else if (align == align_bottom) {
    node->baseline = sum(node->box.top, std::max(slot->baseline, ceq_max_baseline_at_level(slot, slot->size_index())));
  } else {
    node->baseline = sum(slot->box.top, slot->baseline);
  }
  ceq_compute_extent(node);
}
