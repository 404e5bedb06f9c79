#pragma once

#include <cstdint>

#include "core/glyph_drawing.h"
#include "core/myrect.h"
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

// The extent of a node drawn with one-pixel pens over its box (at (0, 0)): such a pen inks the
// pixel right of and below each point it passes, so an outline through the box's right or
// bottom edge inks one more column or row.
inline myrect hairline_extent(const myrect& box) { return {box.left, box.top, box.right + 1, box.bottom + 1}; }
