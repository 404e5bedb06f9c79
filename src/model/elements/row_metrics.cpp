/*
 * Derives a row's size, ascent and descent from the equation's settings, and measures a node's
 * font at the view rate.
 */
#include "model/elements/row_metrics.h"

#include "core/mychar.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"

row_metrics measure_row(const ceqn& eqn, const ceq* box) {
  row_metrics m;
  m.full = static_cast<float>(eqn.full_size_points());
  m.size = to_points(eqn.size(box->size_index()), m.full);
  m.view_size = scale_to_view(m.size, eqn.view_rate);
  const float p = eqn.spacing(spacing_baseline_displacement).value();
  // The two shares add up to the view size: 200 at 25 percent gives 150 and 50.
  m.ascent = m.view_size * (100.0f - p) / 100.0f;
  m.descent = m.view_size * p / 100.0f;
  return m;
}

void measure_level_font(const ceqn& eqn, ceq* node) {
  node->change_text([&](mychar& text) {
    eqn.node_font_name(node, text.face);
    text.style = eqn.node_font_style(node);
    const double points = eqn.node_point_size(node);
    // Without a positive size the text keeps its present one.
    if (points > 0.0) text.set_size(static_cast<float>(points));
    text.myfont::measure(static_cast<std::int32_t>(eqn.view_rate));
  });
}
