/*
 * Sizes one side of a fence made of strokes against the slot it encloses. fit_size takes its
 * lengths from the template's metrics, gets a height by alignment mode, then the baseline, and
 * last the width from the stroke count. The box's top and bottom are set before the baseline is
 * asked for, since mode 4 reads them.
 */
#include <cstdint>

#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "stretchy/cvariable_bar.h"
#include "stretchy/cvariable_bar_side.h"

namespace {

// Heights add the level's height unrounded and truncate once.
int bar_height(const stroke_side_metrics& m, const ceq& slot, int gap) {
  const double added = 2.0 * gap + static_cast<double>(static_cast<float>(m.level) * m.unit);
  switch (m.mode) {
    case 0:
      return at_least_lim(slot.box.height() + added, m);
    case 1:
    case 2:
      return at_least_lim(slot.extent.bottom + added, m);
    case 3:
    case 4: {
      // The slot's excess over the font size counts in whole increments: with t 12, unit 3 and an
      // extent 20 high, 8 / 3 gives 2 increments and an excess of 6.
      int excess = 0;
      if (m.unit > 0.0f) {
        const int increments = trunc_to_int((static_cast<float>(slot.extent.height()) - m.t) / m.unit);
        excess = trunc_to_int(static_cast<float>(increments) * m.unit);
        if (excess < 0) excess = 0;
      }
      return at_least_lim(trunc_to_int(m.t) + excess + added, m);
    }
    default:
      return at_least_lim(m.t + added, m);
  }
}

}  // namespace

void cvariable_bar::fit_size(ceqn& eqn, ceq* node, ceq* slot) const {
  if (node == nullptr || node->parent == nullptr || slot == nullptr) return;
  const stroke_side_metrics m = stroke_side_metrics_of(eqn, *node->parent);
  // A negative gap shortens the bar as it stands.
  const int gap = round_to_int(setting_in_view(eqn, spacing_fence_line_height, m.base));

  node->box.left = 0;
  node->box.top = 0;
  const int height = bar_height(m, *slot, gap);
  node->box.bottom = height;
  node->extent = node->box;

  const int mode1 = trunc_to_int(static_cast<double>(slot->baseline) + gap +
                                 static_cast<double>(static_cast<float>(m.level) * m.unit * 0.5f));
  node->baseline = stroke_side_baseline(eqn, *node, *slot, m, gap, height, mode1);

  const int w1 = stroke_width(line_thickness(eqn, node, m.base, strokes_ == 1));
  const double g = eqn.view_rate / 100.0;
  // The gaps lie between strokes: three strokes of 2 units at g 1 take 2 + 6 = 8.
  node->box.right = trunc_to_int((strokes_ - 1) * g + static_cast<double>(strokes_) * w1);
  node->extent = node->box;
}
