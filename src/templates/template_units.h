#pragma once

#include <cstdint>

class ceq;
class ceqn;

// The point size of the node's size entry, converted against the Full size.
float size_points(const ceqn& eqn, const ceq* node);
// Spacing entry i in view units, a percentage taken of the base size in points.
float spacing_view(const ceqn& eqn, std::int32_t i, float base);
// The plain number stored in spacing entry i, whatever its unit.
float spacing_number(const ceqn& eqn, std::int32_t i);
// spacing_view made whole: truncated, or rounded by adding 0.5 and truncating; held in the int
// range.
std::int32_t truncated_spacing(const ceqn& eqn, std::int32_t entry, float base_points);
std::int32_t rounded_spacing(const ceqn& eqn, std::int32_t entry, float base_points);
// The point size of the node's size level as the level table gives it, in double precision and
// then made single: it can differ from size_points in the last place.
float level_size_points(const ceqn& eqn, const ceq* node);
// One point at the view rate, truncated: 0 below a view rate of 100.
std::int32_t unit_step(const ceqn& eqn);

// The lengths a template's layout reads at the template's size level, in view units.
struct template_units {
  // b: the template's point size, size_points of the node.
  template_units(const ceqn& eqn, const ceq* node);
  // b given in points.
  template_units(const ceqn& eqn, float b);

  // Spacing entry i converted against b and scaled to the view.
  float view(std::int32_t i) const;
  // A length of x points at the view rate.
  float points(float x) const;
  // The raw number stored in spacing entry i, whatever its unit.
  float value(std::int32_t i) const;

  const ceqn& eqn;
  float b;
};
