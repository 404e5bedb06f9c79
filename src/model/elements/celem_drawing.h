#pragma once

#include <cstdint>

#include "core/glyph_drawing.h"
#include "core/myrect.h"
#include "core/rounding.h"
#include "platform/canvas.h"

class ceq;
class ceqn;

// Where an element draws its glyphs: the canvas, the installed font engine and the font quality
// of the "AntiAliasingOFF" setting.
glyph_target element_glyph_target(platform::canvas& dc);

// The display form of a colour of the equation's colour table; black for an id it does not hold.
platform::color element_color(const ceqn& eqn, std::uint32_t color_id);

// The font the equation gives the node: its face, style bits and point size at the view rate.
glyph_font element_font(const ceqn& eqn, const ceq* node);

// The extent of a node drawn with a pen of the width over its box (at (0, 0)): a one-pixel pen
// inks the pixel right of and below each point it passes, so an outline through the box's right
// or bottom edge inks one more column or row; a wider pen inks half its width either side of each
// point. The edges saturate at the int limits.
inline myrect pen_extent(const myrect& box, int width) {
  const std::int64_t w = width < 1 ? 1 : width;
  return {clamp_to_int(box.left - w / 2), clamp_to_int(box.top - w / 2), clamp_to_int(box.right + (w + 1) / 2),
          clamp_to_int(box.bottom + (w + 1) / 2)};
}

inline myrect hairline_extent(const myrect& box) { return pen_extent(box, 1); }
