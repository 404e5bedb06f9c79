#pragma once

#include "model/elements/space_width.h"

// The space font's measures taken from the services' font engine: "VEVizev", plain, at the
// given size in view units, measured at 100 percent.
class celem_space_font final : public space_font_measures {
 public:
  int em_width(float size) override;
  int space_advance(float size) override;
  int n_width(float size) override;
};
