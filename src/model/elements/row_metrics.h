#pragma once

class ceq;
class ceqn;

// Sizes of a row box in points and view units, from its size level.
struct row_metrics {
  float full = 0.0f;       // Full size in points
  float size = 0.0f;       // the row's point size
  float view_size = 0.0f;  // the row's point size in view units
  float ascent = 0.0f;     // minimum ascent of the row in view units
  float descent = 0.0f;    // descent share of the row in view units
};

// The metrics of the row at its box's size level. Spacing setting 98 is the descent share in
// percent, read as a plain number whatever its unit.
row_metrics measure_row(const ceqn& eqn, const ceq* box);

// Gives the node the font of its size level, measured: the height an empty row takes and a text
// line is centred by.
void measure_level_font(const ceqn& eqn, ceq* node);
