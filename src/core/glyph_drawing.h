#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/font_engine.h"

// The font of a drawn character: face name, style bits (1 bold, 2 italic) and point size at the
// view rate; one point is one device pixel.
struct glyph_font {
  std::string face;
  int style = 0;
  float size = 0.0f;
};

// Where characters are drawn: the canvas, the engine that measures their fonts and the
// font-quality code of the "AntiAliasingOFF" setting.
struct glyph_target {
  platform::canvas& canvas;
  platform::font_engine& fonts;
  int quality = 2;
};

// One character with its baseline at y, in a device font of the point size truncated to whole
// pixels and the face name cut to 31 bytes.
void draw_text(const glyph_target& target, const glyph_font& font, int x, int y, std::uint16_t code,
               platform::color colour);

// One double-byte character (lead byte in the high half) of the code page, baseline at y.
void draw_text_dbcs(const glyph_target& target, const glyph_font& font, int x, int y, std::uint16_t code,
                    platform::code_page page, platform::color colour);

// One glyph stretched so that its ink fills the rectangle; the first measurement uses the
// font's size. A glyph without ink or that cannot be measured, or an empty rectangle, draws
// nothing.
void draw_glyph_scaled(const glyph_target& target, const glyph_font& font, const platform::rect& area,
                       std::uint8_t code, platform::color colour);

// The rectangle draw_glyph_scaled inks for the area: from the area's top-left, the stretched
// glyph's ink, which whole pixel sizes can leave larger than the area; the area itself when
// nothing is drawn.
platform::rect glyph_scaled_ink(platform::font_engine& fonts, const glyph_font& font, const platform::rect& area,
                                std::uint8_t code, int quality);

// The same, with a first measurement at a font as tall as the rectangle.
void draw_glyph_scaled_to_rect(const glyph_target& target, const glyph_font& font, const platform::rect& area,
                               std::uint8_t code, platform::color colour);

// The rectangle draw_glyph_scaled_to_rect inks for the area, as glyph_scaled_ink.
platform::rect glyph_scaled_to_rect_ink(platform::font_engine& fonts, const glyph_font& font,
                                        const platform::rect& area, std::uint8_t code, int quality);
