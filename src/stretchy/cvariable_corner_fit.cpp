#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/symbol_ids.h"
#include "stretchy/cvariable_bar_side.h"
#include "stretchy/cvariable_corner.h"
#include "stretchy/cvariable_fence.h"

namespace {


}  // namespace

void cvariable_corner::fit_size(ceqn& eqn, ceq* node, ceq* slot) const {
  if (node == nullptr || node->parent == nullptr || slot == nullptr) return;
  const stroke_side_metrics m = stroke_side_metrics_of(eqn, *node->parent);
  node->code = static_cast<std::uint32_t>(stroke_width(line_thickness(eqn, node, m.base, false)));

  cvariable_lbbracket_behaviour.fit_size(eqn, node, slot);
  // The corners keep the variant-0 glyph in the text record and are as wide as its ink, whatever
  // rendering the bracket sizing chose.
  node->box.right = node->change_text([&](mychar& text) {
                          text.code = static_cast<std::uint8_t>(ceqn_table::symbol(symbol_lbbracket).glyph);
                          text.measure(static_cast<std::int32_t>(eqn.view_rate));
                        })
                        .glyph_box()
                        .width();
  node->extent = node->box;
}
