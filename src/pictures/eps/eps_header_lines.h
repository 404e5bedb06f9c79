#pragma once

#include <array>
#include <string>

#include "core/myrect.h"

struct eps_export_context;

// What the header lines are made from: the rectangles of the equation at 3200 percent and the
// picture margins in points.
struct eps_header_input {
  myrect united;      // box and extent united, widened by the nudged nodes
  myrect extent;      // the extent, absolute, widened by the nudged nodes
  myrect ink;         // the extent widened by the filled box backgrounds: what the smallest box holds
  myrect root_box;    // the root's own layout box
  int root_baseline = 0;
  double margin_left = 0, margin_right = 0, margin_top = 0, margin_bottom = 0;
};

// The bounding box of the picture, in points, by the "EPSUseMinBoundingBox" option.
struct eps_bounding_rule {
  bool use_min_bounding_box;
  double (*llx)(const eps_header_input&);
  double (*lly)(const eps_header_input&);
  double (*urx)(const eps_header_input&);
  double (*ury)(const eps_header_input&);
};
extern const std::array<eps_bounding_rule, 2> eps_bounding_rules;

// One header line writer; each appends its whole line or lines.
using eps_header_line = void (*)(eps_export_context&, const eps_header_input&, std::string&);
// The header, in order, from "%!PS-Adobe-3.0 EPSF-3.0" to the baseline marker.
extern const std::array<eps_header_line, 16> eps_header_lines;
