#pragma once

#include <cstdint>

class ceq;
class ceqn;

// The lengths that the strut and space layouts share, in view units, taken at the size level of
// the node's parent (of the node itself when it has none).
struct celem_control_metrics {
  float view_size = 0.0f;     // V: the parent level's point size scaled to the view
  float point = 0.0f;         // pt: one point in view units
  float displacement = 0.0f;  // s: spacing entry 98, the baseline displacement in percent
  std::int32_t ascent = 0;    // a = V * (100 - s) / 100, truncated
  std::int32_t descent = 0;   // b = V * s / 100, truncated
};

celem_control_metrics control_metrics_of(const ceqn& eqn, const ceq* node);
