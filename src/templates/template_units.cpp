/*
 * Reads an equation's spacing entries and a node's size level as lengths in view units, in points
 * or as whole numbers. The free functions do the conversion, and template_units fixes the equation
 * and one base size so that repeated reads need just an entry number. It keeps a reference to the
 * equation, which therefore has to outlive it.
 */
#include "templates/template_units.h"

#include "core/rounding.h"
#include "model/elements/celem_level.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/view_scale.h"

float size_points(const ceqn& eqn, const ceq* node) {
  return to_points(eqn.size(node->size_index()), static_cast<float>(eqn.full_size_points()));
}

float spacing_view(const ceqn& eqn, std::int32_t i, float base) {
  return cunit_to_view(eqn.spacing(i), base, eqn.view_rate);
}

float spacing_number(const ceqn& eqn, std::int32_t i) { return eqn.spacing(i).value(); }

std::int32_t truncated_spacing(const ceqn& eqn, std::int32_t entry, float base_points) {
  // A length of 2.7 view units gives 2 here and 3 from rounded_spacing.
  return trunc_to_int(spacing_view(eqn, entry, base_points));
}

std::int32_t rounded_spacing(const ceqn& eqn, std::int32_t entry, float base_points) {
  return round_to_int(spacing_view(eqn, entry, base_points));
}

float level_size_points(const ceqn& eqn, const ceq* node) {
  return static_cast<float>(level_points(eqn, node->size_index()));
}

std::int32_t unit_step(const ceqn& eqn) { return trunc_to_int(scale_to_view(1.0f, eqn.view_rate)); }

template_units::template_units(const ceqn& eqn_in, const ceq* node) : eqn(eqn_in), b(size_points(eqn_in, node)) {}

template_units::template_units(const ceqn& eqn_in, float b_in) : eqn(eqn_in), b(b_in) {}

float template_units::view(std::int32_t i) const { return spacing_view(eqn, i, b); }

float template_units::points(float x) const { return scale_to_view(x, eqn.view_rate); }

float template_units::value(std::int32_t i) const { return spacing_number(eqn, i); }
