#pragma once

#include <cstdint>

#include "core/glyph_drawing.h"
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
