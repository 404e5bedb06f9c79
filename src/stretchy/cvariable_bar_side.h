#pragma once

#include <cstdint>

class ceq;
class ceqn;

// The lengths a fence side drawn with strokes (angle brackets, bars, corners) takes from its
// template's size level and alignment, in view units.
struct stroke_side_metrics {
  float base = 0.0f;    // the level's point size
  float t = 0.0f;       // the font size
  float lim = 0.0f;     // the least height of a side: 2 points
  float unit = 0.0f;    // one height increment
  float d = 0.0f;       // percent of the font size below the baseline
  float above = 0.0f;   // the em box above the baseline
  float middle = 0.0f;  // the middle of the em box above the baseline
  std::int32_t mode = 0;
  std::int32_t level = 0;
};

// The metrics of the template `parent`; a mode outside 0-5 is taken as the fences' default mode.
stroke_side_metrics stroke_side_metrics_of(const ceqn& eqn, const ceq& parent);

// A spacing setting in view units, a percentage taken of `base`.
float setting_in_view(const ceqn& eqn, std::int32_t setting, float base);

// The line thickness setting in view units (truncated to whole units when asked), raised by the
// bold adjustment when the node is bold.
float line_thickness(const ceqn& eqn, const ceq* node, float base, bool whole_units);

// A stroke width for a thickness: rounded, at least 1.
int stroke_width(float thickness);

// The side's baseline for every mode but 1, whose value the caller gives. Modes 2 and 4 also
// centre the slot.
int stroke_side_baseline(const ceqn& eqn, const ceq& node, ceq& slot, const stroke_side_metrics& m, int gap, int height,
                         int mode1_baseline);

// The lowest height a side may have.
int at_least_lim(double height, const stroke_side_metrics& m);
