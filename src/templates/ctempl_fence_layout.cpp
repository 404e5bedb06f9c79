/*
 * Lays out a fenced slot with a delimiter on one or both sides, and a pair of slots with a bar
 * between them. Both routines read the children in a fixed order, size the line symbols, shift the
 * parts until their baselines agree and set them side by side, each from the right edge of its
 * neighbour. The template's own box, baseline and extent come last, because they are taken from
 * the placed children. Stroke widths are handed on in the symbol's code field.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/myfont.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/elements/geometry_rows.h"
#include "model/settings/spacing_entries.h"
#include "model/tree/stretchy_codes.h"
#include "templates/ctempl_fence.h"
#include "templates/ctempl_layout.h"
#include "templates/fence_delimiters.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

// The remainder is dropped towards zero on both sides: 7 gives 3 and -7 gives -3.
std::int32_t half(std::int64_t n) { return clamp_to_int(n / 2); }

bool is_bold(const ceqn& eqn, const ceq* node) { return (eqn.node_font_style(node) & myfont::style_bold) != 0; }

// A stroke width from a thickness in view units: rounded, and 1 when that is below 2.
std::int32_t stroke_of(float w) {
  const int rounded = round_to_int(w);
  return rounded < 2 ? 1 : rounded;
}

bool is_vertical_bar(const ceq* delimiter) {
  return delimiter->subtype == stretchy_vertical_line || delimiter->subtype == stretchy_vertical_double_line ||
         delimiter->subtype == stretchy_vertical_triple_line;
}

// A delimiter that no routine sizes stands empty at the origin, whatever an earlier layout left.
void leave_unsized(ceq* delimiter) {
  delimiter->box.set(0, 0, 0, 0);
  delimiter->extent = delimiter->box;
  delimiter->baseline = 0;
}

}  // namespace

void ctempl_fence_sides::layout(ceqn& eqn, ceq* node) const {
  // The slot is the first child and the delimiters follow it, left before right, so a lone
  // delimiter is the second child whichever side it stands on. If a needed child is missing, the
  // method returns before it has changed anything.
  ceq* const slot = node != nullptr ? node->child : nullptr;
  ceq* const first = slot != nullptr ? slot->next : nullptr;
  ceq* const second = sides_ == fence_sides::pair && first != nullptr ? first->next : nullptr;
  if (first == nullptr || (sides_ == fence_sides::pair && second == nullptr)) return;
  ceq* const left = sides_ == fence_sides::right ? nullptr : first;
  ceq* const right = sides_ == fence_sides::pair ? second : sides_ == fence_sides::right ? first : nullptr;
  std::array<ceq*, 2> delimiters{};
  std::size_t count = 0;
  for (ceq* const delimiter : {left, right}) {
    if (delimiter != nullptr) delimiters[count++] = delimiter;
  }

  const std::uint32_t level = node->size_index();
  slot->level = level;
  for (std::size_t i = 0; i < count; ++i) delimiters[i]->level = level;

  const template_units u(eqn, node);
  const std::int32_t g = round_to_int(u.view(spacing_fence_gap));
  const std::int32_t gb = round_to_int(u.view(spacing_fence_line_gap));
  // The gap is chosen for each delimiter by itself, so a bar on the left and a bracket on the
  // right of one slot can stand at different distances.
  const auto gap = [g, gb](const ceq* delimiter) { return is_vertical_bar(delimiter) ? gb : g; };

  std::array<std::int32_t, 2> strokes{};
  for (std::size_t i = 0; i < count; ++i) {
    float w = u.view(spacing_fence_line_thickness);
    // The bold factor is applied before rounding: 1.2 with an adjustment of 50 becomes 1.8 and
    // rounds to 2, where the plain stroke stays 1.
    if (is_bold(eqn, delimiters[i])) w *= 1.0f + u.value(spacing_bold_line_adjustment) / 100.0f;
    strokes[i] = stroke_of(w);
  }

  set_template_font(eqn, node, false);

  // The least field width; the lone right fence rounds it where the others truncate.
  const float field = u.view(spacing_fence_min_field_width);
  const std::int32_t m = sides_ == fence_sides::right ? round_to_int(field) : trunc_to_int(field);
  if (slot->box.width() < m) {
    // A slot with content keeps its width and moves by half the shortfall: with m 10 and width 4
    // it moves 3 to the right. An empty slot is widened to m instead, and so is its extent.
    if (slot->child != nullptr) {
      move_box(slot, half(std::int64_t{m} - slot->box.width()), 0);
    } else {
      slot->box.right = clamp_to_int(std::int64_t{slot->box.left} + m);
      slot->extent.right = clamp_to_int(std::int64_t{slot->extent.left} + m);
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    const fence_delimiter* row = fence_delimiter_of(static_cast<std::int32_t>(delimiters[i]->subtype));
    // A subtype without a row falls back to the unknown delimiter just for a lone left fence; in
    // the other forms it is left empty.
    if (row == nullptr && sides_ == fence_sides::left) row = &unknown_fence_delimiter();
    if (row != nullptr) {
      row->fit(eqn, delimiters[i], slot);
    } else {
      leave_unsized(delimiters[i]);
    }
    // Written after the fitting, so the stroke width stands whatever the fit left in this field.
    delimiters[i]->code = static_cast<std::uint32_t>(strokes[i]);
  }

  // A narrow slot with content: the right delimiter stands m after the left one's gap, not right
  // after the content.
  if (sides_ == fence_sides::pair && slot->box.width() < m) {
    // With m 10 and width 4, d is 3 and the right delimiter moves by 10 - 3 - 4 = 3. The later
    // move to the slot's right edge adds to this, which puts it 10 plus its own gap beyond the
    // start of the field.
    const std::int64_t width = slot->box.width();
    const std::int32_t d = half(m - width);
    move_box(right, m - d - width, 0);
  }

  // The part with the smaller baseline moves down. Leading 30 and slot 20 move the slot by 10;
  // leading 15 and slot 20 move the delimiters by 5 and give them baseline 20, which the template
  // then takes over.
  ceq* const leading = left != nullptr ? left : right;
  const std::int64_t delta = std::int64_t{leading->baseline} - slot->baseline;
  if (delta >= 0) {
    move_box(slot, 0, delta);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      move_box(delimiters[i], 0, -delta);
      delimiters[i]->baseline = slot->baseline;
    }
  }

  // The slot has to move first, since the right delimiter is placed from the slot's final right
  // edge.
  if (left != nullptr) move_box(slot, std::int64_t{left->box.right} + gap(left), 0);
  if (right != nullptr) move_box(right, std::int64_t{slot->box.right} + gap(right), 0);

  ceq_size_to_children(node);
  node->baseline = leading->baseline;
  ceq_compute_extent(node);
}

namespace {

// The em of the template split at the baseline by the displacement percentage p.
struct em_split {
  float em;
  float p;
  float above;
  float axis;  // the em's middle, from the baseline up
};

// With an em of 1000 and p 20, 800 lies above the baseline and 200 below, and the axis is 800 -
// 500 = 300 above the baseline.
em_split split_em(const template_units& u) {
  em_split s{};
  s.em = u.points(u.b);
  s.p = u.value(spacing_baseline_displacement);
  s.above = s.em * (100.0f - s.p) / 100.0f;
  const float below = s.em * s.p / 100.0f;
  s.axis = s.above - (s.above + below) * 0.5f;
  return s;
}

// Puts the middle of the height on the axis: a height of 800 with an axis of 300 gives a baseline
// 700 below the top.
std::int32_t centred_baseline(std::int32_t height, const em_split& s) {
  return trunc_to_int(static_cast<float>(half(height)) + s.axis);
}

}  // namespace

void ctempl_mid::layout(ceqn& eqn, ceq* node) const {
  // The bar is the last child though it is drawn between the two slots, so a bar that is present
  // proves both slots are too.
  ceq* const a = node != nullptr ? node->child : nullptr;
  ceq* const b = a != nullptr ? a->next : nullptr;
  ceq* const bar = b != nullptr ? b->next : nullptr;
  if (bar == nullptr) return;

  const template_units u(eqn, node);
  const std::int32_t gb = round_to_int(u.view(spacing_fence_line_gap));

  // The thickness is rounded before the bold adjustment, unlike the fences' delimiters.
  float w = static_cast<float>(round_to_int(u.view(spacing_fence_line_thickness)));
  // Rounding first changes the result: 1.6 becomes 2 and with an adjustment of 50 then 3, where
  // the fences would get 2.4 and so 2.
  if (is_bold(eqn, bar)) w *= 1.0f + u.value(spacing_bold_line_adjustment) / 100.0f;
  const std::int32_t t = stroke_of(w);

  const float step = u.view(spacing_fence_increment);  // one height step

  const float least = u.points(2.0f);
  std::int32_t e = trunc_to_int(u.view(spacing_fence_line_height));
  if (e < 0) {
    const std::int32_t h = std::max(a->extent.height(), b->extent.height());
    // A negative e shortens the bar at both ends. If that leaves less than the least height, e is
    // reset: h 10, e -6 and least 4 give -2, so e becomes 4 - 5 = -1 and h + 2e is 8.
    if (static_cast<float>(std::int64_t{h} + 2 * std::int64_t{e}) < least) {
      e = trunc_to_int(least - static_cast<float>(half(h)));
    }
  }

  set_template_font(eqn, node, false);

  const em_split s = split_em(u);

  if (const mid_bar* const row = mid_bar_of(static_cast<std::int32_t>(bar->subtype)); row != nullptr) {
    const std::int64_t k = trunc_to_int(u.points(1.0f));
    // Strokes stand k apart: three strokes of 2 with k 1 make a width of 8. The height stays 0
    // until the mode has decided it.
    bar->box.set(0, 0, clamp_to_int(row->strokes * std::int64_t{t} + (row->strokes - 1) * k), 0);
  }

  const auto* const align = ceq_info_as<cinfo_align>(node);
  // Without alignment data the bar follows mode 0 with no extra steps.
  const std::int32_t mode = align != nullptr ? align->first : 0;
  const float levels = static_cast<float>(align != nullptr ? align->third : 0) * step;
  const float ends = 2.0f * static_cast<float>(e);
  // The semi-fixed modes: the em plus whole steps towards the taller slot's ink.
  const auto semi_fixed = [&] {
    std::int32_t whole_steps = 0;
    // The test also keeps a zero step out of the division. Ink of 1450 over an em of 1000 with
    // step 200 gives 2.25, so 2 steps or 400; ink smaller than the em adds nothing.
    if (step > 0.0f) {
      const float h = static_cast<float>(std::max(a->extent.height(), b->extent.height()));
      const std::int32_t q = round_to_int((h - s.em) / step);
      whole_steps = std::max(0, round_to_int(static_cast<float>(q) * step));
    }
    return static_cast<float>(trunc_to_int(s.em)) + ends + static_cast<float>(whole_steps) + levels;
  };

  float height = 0.0f;
  switch (mode) {
    case 0: height = levels + ends + static_cast<float>(std::max(a->box.height(), b->box.height())); break;
    case 1: height = levels + ends + static_cast<float>(std::max(a->extent.bottom, b->extent.bottom)); break;
    // The bar reaches equally far both ways from a centre. A centre at 300 in ink ending at 800
    // gives r 500, and with e 20 a height of 1040.
    case 2: {
      const std::int64_t ca = node_vertical_center(a);
      const std::int64_t cb = node_vertical_center(b);
      const std::int64_t r = std::max({ca, cb, a->extent.bottom - ca, b->extent.bottom - cb});
      height = static_cast<float>(2 * (r + e)) + levels;
      break;
    }
    case 3:
    case 4: height = semi_fixed(); break;
    case 5: height = s.em + ends + levels; break;
    default: break;
  }
  // The known modes never go below the least height, even when negative steps or ends would shrink
  // the bar further.
  if (mode >= 0 && mode <= 5) {
    bar->box.bottom = trunc_to_int(std::max(height, least));
  } else {
    bar->box.bottom = 0;
  }

  switch (mode) {
    case 0: bar->baseline = clamp_to_int(std::int64_t{std::max(a->baseline, b->baseline)} + e); break;
    case 4: {
      // This mode also rewrites the baseline of the slot whose ink ends lower, centring it on the
      // axis like the bar; on a tie that is b.
      ceq* const lower = a->extent.bottom > b->extent.bottom ? a : b;
      lower->baseline = centred_baseline(lower->box.height(), s);
      bar->baseline = centred_baseline(bar->box.height(), s);
      break;
    }
    case 1:
    case 2:
    case 3: bar->baseline = centred_baseline(bar->box.height(), s); break;
    // The extra steps are split at the baseline like the em: p 20, 200 of steps, e 10 and 800
    // above give 160 + 10 + 800 = 970.
    case 5: bar->baseline = trunc_to_int(levels * (100.0f - s.p) / 100.0f + static_cast<float>(e) + s.above); break;
    // An unknown mode: a bar of no height on the slots' baseline.
    default: bar->baseline = 0; break;
  }

  bar->code = static_cast<std::uint32_t>(t);
  bar->extent = bar->box;

  move_box(bar, std::int64_t{a->box.right} + gb, 0);
  // Uses the bar's right edge after its move, so the order of these two moves matters.
  move_box(b, std::int64_t{bar->box.right} + gb, 0);

  // The largest baseline wins and the others move down to it. Slots at 500 and 700 with a bar at
  // 600 move by 200, 0 and 100.
  const std::int32_t common = std::max(a->baseline, b->baseline);
  if (common > bar->baseline) {
    move_box(bar, 0, std::int64_t{common} - bar->baseline);
    move_box(a, 0, std::int64_t{common} - a->baseline);
    move_box(b, 0, std::int64_t{common} - b->baseline);
    bar->baseline = common;
  } else {
    move_box(a, 0, std::int64_t{bar->baseline} - a->baseline);
    move_box(b, 0, std::int64_t{bar->baseline} - b->baseline);
  }

  ceq_size_to_children(node);
  node->baseline = bar->baseline;
  ceq_compute_extent(node);
}
