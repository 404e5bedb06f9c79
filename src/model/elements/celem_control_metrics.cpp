/*
 * Fills the metrics by turning the size level into points, scaling those to the view, then
 * splitting the result by the displacement percentage.
 */
#include "model/elements/celem_control_metrics.h"

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"

celem_control_metrics control_metrics_of(const ceqn& eqn, const ceq* node) {
  const ceq* const sized = node->parent != nullptr ? node->parent : node;
  const float full = static_cast<float>(eqn.full_size_points());
  const float points = to_points(eqn.size(sized->size_index()), full);
  celem_control_metrics m;
  m.view_size = scale_to_view(points, eqn.view_rate);
  m.point = scale_to_view(1.0f, eqn.view_rate);
  m.displacement = eqn.spacing(spacing_baseline_displacement).value();
  // Both parts truncate on their own: V = 15 and s = 25 give 11 and 3, one short of V.
  m.ascent = static_cast<std::int32_t>(m.view_size * (100.0f - m.displacement) / 100.0f);
  m.descent = static_cast<std::int32_t>(m.view_size * m.displacement / 100.0f);
  return m;
}
