#include <algorithm>
#include <array>
#include <cstdint>

#include "core/myfont.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/elements/geometry_rows.h"
#include "model/settings/spacing_entries.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_rule.h"
#include "stretchy/cvariable_slash.h"
#include "templates/ctempl_frame.h"
#include "templates/ctempl_layout.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

// Negation.
// Over template.
// Percent by which a bold rule grows.

// The factor of a bold rule, p99 / 100 + 1.
float bold_factor(const template_units& lengths) { return lengths.value(spacing_bold_line_adjustment) / 100.0f + 1.0f; }

bool is_bold(const ceqn& eqn, const ceq* node) { return (eqn.node_font_style(node) & myfont::style_bold) != 0; }

// Moves the narrower of the two right by half the difference of widths, rounded, so that both
// share a centre.
void centre_horizontally(ceq* a, ceq* b) {
  const int wa = a->box.width();
  const int wb = b->box.width();
  if (wb < wa) b->box.offset(round_to_int(static_cast<float>(wa - wb) * 0.5f), 0);
  if (wa < wb) a->box.offset(round_to_int(static_cast<float>(wb - wa) * 0.5f), 0);
}

void centre_vertically(ceq* a, ceq* b) {
  const int ha = a->box.height();
  const int hb = b->box.height();
  if (hb < ha) b->box.offset(0, round_to_int(static_cast<float>(ha - hb) * 0.5f));
  if (ha < hb) a->box.offset(0, round_to_int(static_cast<float>(hb - ha) * 0.5f));
}

// Brings the two baselines level by moving down whichever of the two has the smaller one.
void level_baselines(ceq* content, ceq* symbol) {
  if (symbol->baseline > content->baseline) {
    content->box.offset(0, symbol->baseline - content->baseline);
  } else {
    symbol->box.offset(0, content->baseline - symbol->baseline);
  }
}

// The baseline of a framed box or over template by its alignment: 1 the box's middle corrected
// by the template's font (ascent and descent), 2 the lowest baseline of the content's size,
// otherwise the content's.
std::int32_t aligned_baseline(const ceq* node, const ceq* content, std::int32_t ascent, std::int32_t descent) {
  switch (template_alignment(node)) {
    case align_center:
      return (node->box.top + node->box.bottom) / 2 + ascent - (ascent + descent) / 2;
    case align_bottom:
      return node->box.top +
             std::max(content->baseline, ceq_max_baseline_at_level(content, content->size_index()));
    default:
      return content->box.top + content->baseline;
  }
}

// How a negation stroke is sized from its content: across it (width + 2 side overhangs),
// through it (height + top and bottom overhangs), one thickness, or two strokes a point apart.
enum class stroke_size : std::uint8_t { across, through, thickness, double_thickness };

// Slanted strokes are bands with a one-pixel edge, which inks past their box; lines fill theirs.
struct stroke_shape {
  std::int32_t code;
  stroke_size width;
  stroke_size height;
  bool crosses_vertically;
  bool slanted;
};

constexpr std::array<stroke_shape, 7> stroke_shapes = {{
    {21, stroke_size::across, stroke_size::through, true, true},              // slash
    {22, stroke_size::thickness, stroke_size::through, true, false},          // vertical line
    {23, stroke_size::across, stroke_size::thickness, false, false},          // horizontal line
    {24, stroke_size::double_thickness, stroke_size::through, true, false},   // vertical double line
    {25, stroke_size::across, stroke_size::double_thickness, false, false},   // horizontal double line
    {36, stroke_size::across, stroke_size::through, true, true},              // backslash
    {37, stroke_size::across, stroke_size::through, true, true},              // cross
}};

const stroke_shape* stroke_shape_of(std::uint32_t code) {
  for (const stroke_shape& shape : stroke_shapes) {
    if (static_cast<std::uint32_t>(shape.code) == code) return &shape;
  }
  return nullptr;
}

// The size routine of each over symbol: a rule sized to a length and thickness, or a wide symbol
// sized to the content.
struct over_sizing {
  std::int32_t code;
  const cvariable_rule* rule;
  const cvariable_hbrace* brace;
};

constexpr std::array<over_sizing, 7> over_sizings = {{
    {15, nullptr, &cvariable_overbrace_behaviour},
    {17, nullptr, &cvariable_overbracket_behaviour},
    {19, nullptr, &cvariable_overparen_behaviour},
    {23, &cvariable_horizontal_line_behaviour, nullptr},
    {25, &cvariable_horizontal_double_line_behaviour, nullptr},
    {41, nullptr, &cvariable_overtilde_behaviour},
    {42, nullptr, &cvariable_overhat_behaviour},
}};

void size_over_symbol(ceqn& eqn, ceq* symbol, const ceq* content, int thickness) {
  for (const over_sizing& sizing : over_sizings) {
    if (static_cast<std::uint32_t>(sizing.code) != symbol->subtype) continue;
    if (sizing.rule != nullptr) sizing.rule->fit_size(eqn, symbol, content->box.width(), thickness);
    if (sizing.brace != nullptr) sizing.brace->fit_size(eqn, symbol, content);
    return;
  }
}

void set_over_symbol_extent(const ceqn& eqn, ceq* symbol) {
  for (const over_sizing& sizing : over_sizings) {
    if (static_cast<std::uint32_t>(sizing.code) != symbol->subtype) continue;
    symbol->extent = sizing.brace != nullptr ? hbrace_extent(eqn, *symbol)
                                             : myrect(0, 0, symbol->box.width(), symbol->box.height());
    return;
  }
}

// True when the last element of the content's row is a character in an italic style.
bool ends_in_italic(const ceqn& eqn, const ceq* content) {
  if (content->kind != kind_box || content->child == nullptr) return false;
  const ceq* last = content->child;
  while (last->next != nullptr) last = last->next;
  return last->kind == kind_char && (eqn.node_font_style(last) & myfont::style_italic) != 0;
}

}  // namespace

void ctempl_box::layout(ceqn& eqn, ceq* node) const {
  ceq* const content = node != nullptr ? node->child : nullptr;
  ceq* const frame = content != nullptr ? content->next : nullptr;
  if (frame == nullptr) return;
  move_to_origin(content);
  move_to_origin(frame);

  // 1. and 2. The frame round the content, the baselines level.
  cvariable_box_behaviour.fit_size(eqn, frame, content);
  level_baselines(content, frame);

  // 3. and 4. The template never measures a font of its own, so a centred box stands on its
  // middle.
  ceq_size_to_children(node);
  node->baseline = aligned_baseline(node, content, 0, 0);
  ceq_compute_extent(node);
}

void ctempl_negate::layout(ceqn& eqn, ceq* node) const {
  ceq* const content = node != nullptr ? node->child : nullptr;
  ceq* const stroke = content != nullptr ? content->next : nullptr;
  if (stroke == nullptr) return;
  move_to_origin(content);
  move_to_origin(stroke);

  // 1. Overhangs and the stroke thickness.
  const template_units lengths(eqn, node);
  const float top = lengths.view(spacing_negate_top_overhang);
  const float bottom = lengths.view(spacing_negate_bottom_overhang);
  const float side = lengths.view(spacing_negate_side_overhang);
  float r = lengths.view(spacing_negate_line_thickness);
  if (is_bold(eqn, stroke)) r *= bold_factor(lengths);
  const int t = std::max(1, round_to_int(r));
  const float one = lengths.points(1.0f);

  // 2. to 5. The stroke's box by its code, then the stroke and content placed on each other.
  const stroke_shape* const shape = stroke_shape_of(stroke->subtype);
  if (shape != nullptr) {
    const auto measure = [&](stroke_size size) {
      switch (size) {
        case stroke_size::across:
          return std::max(1, round_to_int(static_cast<float>(content->box.width()) + 2.0f * side));
        case stroke_size::through:
          return std::max(1, round_to_int(static_cast<float>(content->box.height()) + top + bottom));
        case stroke_size::thickness:
          return t;
        case stroke_size::double_thickness:
          return trunc_to_int(one + 2.0f * static_cast<float>(t));
      }
      return t;
    };
    stroke->box.set(0, 0, measure(shape->width), measure(shape->height));
    if (shape->crosses_vertically) {
      stroke->baseline = round_to_int(static_cast<float>(content->box.top) + top + static_cast<float>(content->baseline));
      level_baselines(content, stroke);
      centre_horizontally(content, stroke);
    } else {
      stroke->baseline = content->box.top + content->baseline;
      centre_horizontally(content, stroke);
      centre_vertically(content, stroke);
    }
  }

  // 6. The negation follows its content's baseline.
  stroke->extent = shape != nullptr && shape->slanted ? slash_extent(stroke->box)
                                                      : myrect(0, 0, stroke->box.width(), stroke->box.height());
  stroke->code = static_cast<std::uint32_t>(t);
  ceq_size_to_children(node);
  node->baseline = content->box.top + content->baseline;
  ceq_compute_extent(node);
}

void ctempl_over::layout(ceqn& eqn, ceq* node) const {
  ceq* const content = node != nullptr ? node->child : nullptr;
  ceq* const symbol = content != nullptr ? content->next : nullptr;
  if (symbol == nullptr) return;
  move_to_origin(content);
  move_to_origin(symbol);

  // 1. Lengths; the bold increase applies to the thickness already made whole.
  const template_units lengths(eqn, node);
  const float e = lengths.view(spacing_over_embellishment_height);
  const float gap = std::max(0.0f, lengths.view(spacing_over_min_gap_above));
  int t = round_to_int(lengths.view(spacing_over_line_thickness));
  if (is_bold(eqn, symbol)) t = round_to_int(static_cast<float>(t) * bold_factor(lengths));
  t = std::max(1, t);
  const int wmin = std::max(1, round_to_int(lengths.view(spacing_over_min_line_width)));
  int lo = round_to_int(lengths.view(spacing_over_left_overhang));
  int ro = round_to_int(lengths.view(spacing_over_right_overhang));
  set_template_font(eqn, node, false);

  // 2. The symbol for the content's width.
  size_over_symbol(eqn, symbol, content, t);

  // 3. A content narrower than a point gets overhangs that make the symbol about a point wide.
  const int width = content->box.width();
  const float one = lengths.points(1.0f);
  if (static_cast<float>(width + lo + ro) < one) {
    const int half = trunc_to_int(one - static_cast<float>(width + lo + ro)) / 2;
    lo += half;
    ro += half;
  }

  // 4. to 6. The symbol's length, centred on the content, further out on the side with the
  // larger overhang; nothing left of the content's left edge.
  symbol->box.right = std::max(wmin, width + lo + ro);
  symbol->box.offset((width - symbol->box.width()) / 2, 0);
  if (lo != ro) symbol->box.offset(-(lo - ro) / 2, 0);
  if (symbol->box.left < content->box.left) {
    const int shift = content->box.left - symbol->box.left;
    content->box.offset(shift, 0);
    symbol->box.offset(shift, 0);
  }

  // 7. Italic correction.
  if (ends_in_italic(eqn, content)) symbol->box.right += round_to_int(lengths.view(spacing_over_italic_overhang));
  // The ink follows the widened box: a rule fills it, a brace's glyph stretches over it.
  set_over_symbol_extent(eqn, symbol);

  // 8. The content under the symbol; nested over bars keep their own gap between bar baselines.
  const float above_baseline = static_cast<float>(symbol->baseline) + e - static_cast<float>(content->baseline);
  float y = std::max(above_baseline, static_cast<float>(symbol->baseline) + gap - static_cast<float>(content->extent.top));
  const float g = lengths.view(spacing_nested_bar_gap);
  std::int32_t h = 0;
  if (g > 0.0f && row_over_template_top(content, h)) {
    y = std::max(above_baseline, static_cast<float>(symbol->baseline) + g - static_cast<float>(h));
  }
  content->box.offset(0, round_to_int(y));

  // 9. and 10.
  ceq_size_to_children(node);
  node->baseline = aligned_baseline(node, content, node->text().ascent, node->text().descent);
  ceq_compute_extent(node);
}

void ctempl_buildrel::layout(ceqn& eqn, ceq* node) const {
  ceq* const upper = node != nullptr ? node->child : nullptr;
  ceq* const lower = upper != nullptr ? upper->next : nullptr;
  if (lower == nullptr) return;
  move_to_origin(upper);
  move_to_origin(lower);

  // 1. The font is measured as every template's is, though nothing here uses it.
  set_template_font(eqn, node, false);

  // 2. The narrower box centred on the wider.
  const int difference = upper->box.width() - lower->box.width();
  if (difference > 0) lower->box.offset(difference / 2, 0);
  if (difference < 0) upper->box.offset(-difference / 2, 0);

  // 3. The lower box's ink begins one point below the upper box's ink.
  const int one = unit_step(eqn);
  lower->box.offset(0, upper->box.top + one + upper->extent.bottom - lower->extent.top);

  // 4. The relation stands on the lower box's baseline, whatever the alignment.
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  node->baseline = lower->box.top + lower->baseline;
}
