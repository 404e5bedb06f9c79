/*
 * Gives a horizontal rule's node its size and baseline, and leaves the stroke thickness in the
 * character-code field, where drawing picks it up.
 */
#include <cstdint>

#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "stretchy/cvariable_rule.h"

void cvariable_rule::fit_size(ceqn& eqn, ceq* node, int length, int thickness) const {
  if (node == nullptr || node->kind != kind_stretchy || node->subtype != static_cast<std::uint32_t>(code())) return;
  const double g = eqn.view_rate / 100.0;
  const double b = thickness;
  const int half = round_to_int(static_cast<float>(b * 0.5));
  node->box.left = 0;
  node->box.top = 0;
  node->box.right = length < 0 ? 0 : length;
  switch (strokes_) {
    case 1:
      node->box.bottom = thickness;
      node->baseline = half;
      break;
    case 2:
      // At view rate 100 a double rule of thickness 2 is 1 + 4 = 5 high, with its baseline at 1 +
      // 2 + 1 = 4.
      node->box.bottom = trunc_to_int(g + 2 * b);
      node->baseline = trunc_to_int(g + b + half);
      break;
    default:
      node->box.bottom = trunc_to_int(2 * g + 3 * b);
      node->baseline = trunc_to_int(g + b + half);
      break;
  }
  node->extent = node->box;
  node->code = static_cast<std::uint32_t>(thickness);
}
