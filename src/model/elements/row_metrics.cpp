#include "model/elements/row_metrics.h"

#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"

row_metrics measure_row(const ceqn& eqn, const ceq* box) {
  row_metrics m;
  m.full = static_cast<float>(eqn.full_size_points());
  m.size = to_points(eqn.size(box->size_index()), m.full);
  m.view_size = scale_to_view(m.size, eqn.view_rate);
  const float p = eqn.spacing(spacing_baseline_displacement).value();
  m.ascent = m.view_size * (100.0f - p) / 100.0f;
  m.descent = m.view_size * p / 100.0f;
  return m;
}
