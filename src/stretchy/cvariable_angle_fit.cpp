/*
 * Sizes an angle bracket from its slot and the parent template's metrics. The height comes first,
 * because the baseline is worked out from it, and the width and final extent follow.
 */
#include <algorithm>
#include <cstdint>

#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "stretchy/cvariable_angle.h"
#include "stretchy/cvariable_bar_side.h"

namespace {

int bracket_height(const stroke_side_metrics& m, const ceq& slot, int gap) {
  const int step = round_to_int(static_cast<float>(m.level) * m.unit);
  const std::int64_t added = std::int64_t{step} + 2 * std::int64_t{gap};
  switch (m.mode) {
    case 0:
      return at_least_lim(static_cast<double>(slot.box.height() + added), m);
    case 1:
    case 2:
      return at_least_lim(static_cast<double>(slot.extent.bottom + added), m);
    case 3:
    case 4: {
      // Growth goes in whole units: ink 44, m.t 20 and unit 10 give 2.4, rounded to 2, so 20 is
      // added. Ink shorter than m.t adds nothing.
      int excess = 0;
      if (m.unit > 0.0f) {
        const int increments = round_to_int((static_cast<float>(slot.extent.height()) - m.t) / m.unit);
        excess = std::max(0, round_to_int(static_cast<float>(increments) * m.unit));
      }
      return at_least_lim(static_cast<double>(trunc_to_int(m.t) + std::int64_t{excess} + added), m);
    }
    default:
      // The level's height is added unrounded and the sum truncated once.
      return at_least_lim(m.t + 2.0f * static_cast<float>(gap) + static_cast<float>(m.level) * m.unit, m);
  }
}

}  // namespace

void cvariable_angle::fit_size(ceqn& eqn, ceq* node, ceq* slot) const {
  if (node == nullptr || node->parent == nullptr || slot == nullptr) return;
  const stroke_side_metrics m = stroke_side_metrics_of(eqn, *node->parent);
  // A negative overhang may not shrink the bracket below the limit: with ink 32, limit 30 and gap
  // -3, 26 is too small, so the gap becomes -1.
  int gap = round_to_int(setting_in_view(eqn, spacing_fence_overhang, m.base));
  const int ink_height = slot->extent.height();
  if (gap < 0 && m.lim > static_cast<float>(ink_height + 2 * std::int64_t{gap})) {
    gap = trunc_to_int((m.lim - static_cast<float>(ink_height)) * 0.5f);
  }

  node->box.left = 0;
  node->box.top = 0;
  const int height = bracket_height(m, *slot, gap);
  node->box.bottom = height;
  node->extent = node->box;

  const int mode1 = clamp_to_int(std::int64_t{slot->baseline} +
                                 round_to_int(static_cast<float>(m.level) * m.unit * 0.5f) + gap);
  node->baseline = stroke_side_baseline(eqn, *node, *slot, m, gap, height, mode1);

  // Ink 140 high with an em of 40 gives a seventh of 20 against a quarter of 10, so the width is
  // 20. Mode 5 keeps the quarter.
  const float em = m.above + m.t * m.d / 100.0f;
  const int quarter = round_to_int(em * 0.25f);
  const int seventh = slot->extent.height() / 7;
  node->box.right = m.mode != 5 && seventh >= quarter ? seventh : quarter;
  // Replaces the provisional extent, now that the width is known.
  node->extent = hairline_extent(node->box);
}
