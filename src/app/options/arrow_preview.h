#pragma once

#include <array>
#include <optional>

#include "core/myrect.h"

// The arrowhead preview of the arrow shape page: a head pointing left with its tip at (0, H/2),
// from the arrow height H, the peak distance A, the centre distance B and the line thickness C
// (halves truncated toward zero).
struct arrow_preview_shape {
  std::array<mypoint, 5> head;  // the filled polygon
  myrect shaft;                 // right edge: the client's
  mypoint centre_from;          // the blue centre line
  mypoint centre_to;
  myrect frame;                 // the grey frame
  std::array<mypoint, 3> handles;  // centres of the red 3 x 3 frames
};

// Nothing while the height is unset (-1).
std::optional<arrow_preview_shape> arrow_preview(int height, int peak, int centre, int thickness, int client_right);
