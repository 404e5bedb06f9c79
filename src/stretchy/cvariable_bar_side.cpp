/*
 * Turns a template's size level, alignment and spacing settings into view-unit lengths and
 * baselines for fence sides drawn with strokes. The metrics come first; they feed at_least_lim for
 * the height and then stroke_side_baseline, which needs that height. In modes 2 and 4 the baseline
 * call also rewrites the slot's own baseline, so a caller that needs the old value must read it
 * before.
 */
#include "stretchy/cvariable_bar_side.h"

#include <cstdint>

#include "core/mychar.h"
#include "core/myfont.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_fence.h"

namespace {

constexpr std::int32_t minus_font = 3;
constexpr std::uint16_t minus_code = 45;

// The height of the middle of a minus sign above the baseline, at the node's size and style.
float math_axis(const ceqn& eqn, const ceq& node) {
  mychar minus;
  minus.face = eqn.font_name(minus_font);
  minus.set_size(static_cast<float>(eqn.node_point_size(&node)));
  minus.style = eqn.node_font_style(&node);
  minus.code = minus_code;
  minus.measure(static_cast<std::int32_t>(eqn.view_rate));
  return static_cast<float>(minus.glyph_box().bottom + minus.glyph_box().top) * 0.5f;
}

}  // namespace

float setting_in_view(const ceqn& eqn, std::int32_t setting, float base) {
  return cunit_to_view(eqn.spacing(setting), base, eqn.view_rate);
}

stroke_side_metrics stroke_side_metrics_of(const ceqn& eqn, const ceq& parent) {
  const std::uint32_t v = eqn.view_rate;
  stroke_side_metrics m;
  m.base = to_points(eqn.size(parent.size_index()), static_cast<float>(eqn.full_size_points()));
  m.t = scale_to_view(m.base, v);
  m.lim = scale_to_view(2.0f, v);
  m.unit = setting_in_view(eqn, spacing_fence_increment, m.base);
  m.d = eqn.spacing(spacing_baseline_displacement).value();
  m.above = m.t * (100.0f - m.d) / 100.0f;
  // The em box is t high, so this equals above - t / 2: with t 20 and d 25, above is 15 and middle
  // is 5.
  m.middle = m.above - (m.above + m.t * m.d / 100.0f) / 2.0f;
  const auto* const align = ceq_info_as<cinfo_align>(&parent);
  m.mode = align != nullptr ? align->first : default_fence_mode;
  if (m.mode < 0 || m.mode > 5) m.mode = default_fence_mode;
  m.level = align != nullptr ? align->third : 0;
  return m;
}

float line_thickness(const ceqn& eqn, const ceq* node, float base, bool whole_units) {
  float thickness = setting_in_view(eqn, spacing_fence_line_thickness, base);
  // Truncation precedes the bold adjustment, so a bold result may be fractional again: 2.7 becomes
  // 2, and 25 percent more makes 2.5.
  if (whole_units) thickness = static_cast<float>(trunc_to_int(thickness));
  if ((eqn.node_font_style(node) & myfont::style_bold) != 0) {
    thickness *= 1.0f + eqn.spacing(spacing_bold_line_adjustment).value() / 100.0f;
  }
  return thickness;
}

int stroke_width(float thickness) {
  const int rounded = round_to_int(thickness);
  return rounded > 1 ? rounded : 1;
}

int at_least_lim(double height, const stroke_side_metrics& m) {
  const int whole = trunc_to_int(height);
  return static_cast<float>(whole) < m.lim ? trunc_to_int(m.lim) : whole;
}

int stroke_side_baseline(const ceqn& eqn, const ceq& node, ceq& slot, const stroke_side_metrics& m, int gap, int height,
                         int mode1_baseline) {
  switch (m.mode) {
    case 1:
      return mode1_baseline;
    case 2:
      slot.baseline = trunc_to_int(slot.box.height() * 0.5f + m.middle);
      return trunc_to_int(height * 0.5f + m.middle);
    case 3:
      // Centres the side on the slot: a slot 30 high with baseline 22 and a side 20 high give 22 -
      // 5 = 17.
      return clamp_to_int(slot.baseline - (std::int64_t{slot.box.height()} - height) / 2);
    case 4:
      slot.baseline = trunc_to_int(static_cast<float>(slot.box.height() / 2) + m.middle);
      return trunc_to_int(math_axis(eqn, node) + static_cast<float>(node.box.top + node.box.bottom) * 0.5f);
    case 5:
      // The level's added height is split at the baseline by d, as the em box is: level 1, unit 4,
      // d 25, gap 1 and above 15 give 3 + 1 + 15 = 19.
      return trunc_to_int(static_cast<float>(m.level) * m.unit * (100.0f - m.d) / 100.0f + static_cast<float>(gap) +
                          m.above);
    default:
      return trunc_to_int(height * 0.5f + m.middle);
  }
}
