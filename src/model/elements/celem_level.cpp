/*
 * Resolves an equation's size and spacing entries to points, layout units or a percentage.
 */
#include "model/elements/celem_level.h"

#include "core/rounding.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"

double level_points(const ceqn& eqn, std::uint32_t size_index) {
  return eqn.size(size_index).to_points(eqn.full_size_points());
}

int level_spacing(const ceqn& eqn, std::int32_t entry, double base_points) {
  // Rounding comes after the conversion to view units, so fractions of a point still count.
  return round_to_int(cunit_to_view(eqn.spacing(entry), static_cast<float>(base_points), eqn.view_rate));
}

float axis_percent(const ceqn& eqn) { return eqn.spacing(spacing_baseline_displacement).value(); }
