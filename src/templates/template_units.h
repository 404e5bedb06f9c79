#pragma once

#include <cstdint>

class ceq;
class ceqn;

// The lengths a template's layout reads at the template's size level, in view units.
struct template_units {
  // b: the template's point size, its size entry converted against the Full size.
  template_units(const ceqn& eqn, const ceq* node);

  // Spacing entry i converted against b and scaled to the view.
  float view(std::int32_t i) const;
  // A length of x points at the view rate.
  float points(float x) const;
  // The raw number stored in spacing entry i, whatever its unit.
  float value(std::int32_t i) const;

  const ceqn& eqn;
  float b;
};
