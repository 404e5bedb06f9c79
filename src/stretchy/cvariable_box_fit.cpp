/*
 * Computes the frame's size from the content it encloses and places the two relative to each
 * other. The style selects a fit group; the group decides the stroke and gaps, then the baseline
 * and bottom, then the width. Several groups derive the width from the height alone, so the height
 * must be settled first, and the content may then turn out wider than its frame. The thickness
 * left in the node's code field is what the drawing uses later.
 */
#include <algorithm>
#include <cstdint>
#include <numbers>

#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_box_shape.h"
#include "stretchy/cvariable_box_styles.h"

namespace {

constexpr double sqrt3 = 1.73205;

// A stroke thickness: nothing at or below 0, at least one unit above it.
float stroke(float value) {
  // The negated test also sends NaN to 0. A positive value is raised to at least 1, so a thin line
  // such as 0.3 does not round away to nothing.
  if (!(value > 0.0f)) return 0.0f;
  return value <= 1.0f ? 1.0f : value;
}

struct box_metrics {
  float t = 0.0f;
  float ct = 0.0f;
  float height = 0.0f;
  float depth = 0.0f;
  float side_gap = 0.0f;
  float min_gap = 0.0f;
  float circle_gap = 0.0f;
  float corner_gap = 0.0f;
};

box_metrics metrics_of(const ceqn& eqn, const ceq& parent) {
  const std::uint32_t v = eqn.view_rate;
  const float base = to_points(eqn.size(parent.size_index()), static_cast<float>(eqn.full_size_points()));
  const auto g = [&](std::int32_t setting) { return cunit_to_view(eqn.spacing(setting), base, v); };
  box_metrics m;
  m.t = stroke(g(spacing_box_frame_thickness));
  m.ct = stroke(g(spacing_circle_line_thickness));
  m.height = g(spacing_box_height);
  m.depth = g(spacing_box_depth);
  m.side_gap = g(spacing_box_side_gap);
  m.min_gap = g(spacing_box_min_gap);
  m.circle_gap = g(spacing_circle_min_gap);
  m.corner_gap = g(spacing_corner_side_gap);
  return m;
}

// The frame's baseline and bottom above and below its content with a gap and a stroke.
struct vertical_fit {
  int baseline = 0;
  int bottom = 0;
};

vertical_fit rounded_fit(float asc, float dsc, float gap, float stroke_width, const box_metrics& m) {
  vertical_fit f;
  f.baseline = round_to_int(std::max(asc + gap, m.height) + stroke_width);
  // The bottom builds on the baseline already rounded, so the two stay consistent. With asc 10,
  // dsc 3, gap 2, stroke 1, height 8 and depth 2, the baseline is 13 and the bottom 5 + 13 + 1 =
  // 19.
  f.bottom = round_to_int(std::max(dsc + gap, m.depth) + static_cast<float>(f.baseline) + stroke_width);
  return f;
}

vertical_fit corner_fit(float asc, float dsc, const box_metrics& m) {
  vertical_fit f;
  f.baseline = trunc_to_int(std::max(asc + m.min_gap, m.height) + m.t);
  // The stroke counts inside the maximum here, so a depth setting that wins already includes it:
  // dsc 3, gap 2, t 1 and depth 8 put the bottom 8 below the baseline, where rounded_fit would put
  // it 9.
  f.bottom = round_to_int(std::max(dsc + m.min_gap + m.t, m.depth) + static_cast<float>(f.baseline));
  return f;
}

}  // namespace

void cvariable_box::fit_size(ceqn& eqn, ceq* node, ceq* content) const {
  if (node == nullptr || node->parent == nullptr || content == nullptr) return;
  const auto* const box_style = ceq_info_as<cinfo_boxstyle>(node);
  const std::int32_t style = box_style != nullptr ? box_style->style : 0;
  const box_fit_group group = box_fit_group_of(style);
  const box_metrics m = metrics_of(eqn, *node->parent);

  const float asc = static_cast<float>(std::int64_t{content->baseline} - content->extent.top);
  const float dsc = static_cast<float>(std::int64_t{content->extent.bottom} - content->baseline);
  const float w = static_cast<float>(content->box.width());

  const bool round_stroke = group == box_fit_group::circle || group == box_fit_group::ellipse;
  node->code = static_cast<std::uint32_t>(round_to_int(round_stroke ? m.ct : m.t));

  vertical_fit f;
  switch (group) {
    case box_fit_group::circle:
    case box_fit_group::ellipse:
      f = rounded_fit(asc, dsc, m.circle_gap, m.ct, m);
      break;
    case box_fit_group::corner:
      f = corner_fit(asc, dsc, m);
      break;
    default:
      f = rounded_fit(asc, dsc, m.min_gap, m.t, m);
      break;
  }
  const int bottom = f.bottom;

  int width = 0;
  int content_shift = 0;
  bool centred = false;
  switch (group) {
    case box_fit_group::rectangle:
      width = round_to_int(w + 2.0f * m.t + 2.0f * m.side_gap);
      content_shift = round_to_int(m.t + m.side_gap);
      break;
    case box_fit_group::circle:
      // The height alone sets the diameter; content wider than that is dealt with by the centring
      // below.
      width = bottom;
      centred = true;
      break;
    case box_fit_group::ellipse:
      width = round_to_int(w + 2.0f * m.corner_gap + 2.0f * m.ct);
      content_shift = round_to_int(m.corner_gap + m.ct);
      break;
    case box_fit_group::corner:
    case box_fit_group::slanted:
      width = round_to_int(w + 2.0f * m.corner_gap + 2.0f * m.t);
      content_shift = round_to_int(m.corner_gap + m.t);
      break;
    case box_fit_group::equilateral_upright:
      // The bottom is the triangle's height and the width its side, 2h / sqrt(3): a height of 26
      // gives a side of 30. The sideways triangle swaps the roles, so 30 gives 26.
      width = box_round(2.0 * bottom / sqrt3);
      centred = true;
      break;
    case box_fit_group::equilateral_sideways:
      width = box_round(bottom * sqrt3 / 2.0);
      centred = true;
      break;
    case box_fit_group::pentagon: {
      // The radius exceeds half the height by the pentagon's drop, the same enlargement the
      // outline uses when it is drawn.
      const int radius = trunc_to_int(bottom / 2 + box_pentagon_drop(bottom));
      width = trunc_to_int(box_polygon_width(radius, -std::numbers::pi / 2.0, 5) + m.t);
      centred = true;
      break;
    }
    case box_fit_group::hexagon:
      width = trunc_to_int(box_polygon_width(bottom / 2, std::numbers::pi / 2.0, 6) + m.t);
      centred = true;
      break;
    case box_fit_group::octagon:
      width = std::max(bottom, round_to_int(w + 2.0f * m.t + 2.0f * m.side_gap));
      centred = true;
      break;
  }

  node->box = myrect(0, 0, width, bottom);
  node->baseline = f.baseline;
  // Whichever of the two is narrower moves, so neither gets a negative offset. Content 50 wide in
  // a frame of 30 shifts the frame by 10 and stays put; content 20 wide in the same frame shifts
  // by 5 itself.
  if (centred) {
    const std::int64_t difference = std::int64_t{content->box.width()} - width;
    if (difference > 0) {
      const int move = box_round(static_cast<double>(difference) / 2.0);
      node->box.offset(move, 0);
    } else {
      // A circle rounds the half, the other groups truncate it: 5 spare units shift their content
      // by 2.
      content_shift = group == box_fit_group::circle ? box_round(static_cast<double>(-difference) / 2.0)
                                                     : clamp_to_int(-difference / 2);
    }
  }
  content->box.offset(content_shift, 0);
  // Copied last, because centring may have moved the box.
  node->extent = node->box;
}
