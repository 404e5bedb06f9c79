#pragma once

#include <cstdint>
#include <string>

#include "core/glyph_drawing.h"
#include "platform/canvas_types.h"

// One piece of a stretchy symbol: a glyph code of the symbol font and the face that holds it.
struct glyph_piece {
  std::string face;
  std::uint8_t code = 0;
};

// What all pieces of one symbol share: bold or not, the node's point size at the view rate (0
// when it has none), the colour, and the overlap of neighbouring pieces (one point at the view
// rate).
struct piece_style {
  bool bold = false;
  float size = 0.0f;
  platform::color colour;
  float overlap = 1.0f;
};

// A tall symbol filling `box`: the top piece with its ink at the box's top, the bottom piece with
// its ink at the box's bottom, and the extension repeated between them.
void draw_vertical_pieces(const glyph_target& target, const piece_style& style, const platform::rect& box,
                          const glyph_piece& top, const glyph_piece& extension, const glyph_piece& bottom);

// A tall brace: top and bottom as above, the middle piece centred, extensions in both gaps.
void draw_vertical_brace(const glyph_target& target, const piece_style& style, const platform::rect& box,
                         const glyph_piece& top, const glyph_piece& middle, const glyph_piece& bottom,
                         const glyph_piece& extension);

// A wide symbol filling `box` on the baseline `baseline` below the box's top.
void draw_horizontal_pieces(const glyph_target& target, const piece_style& style, const platform::rect& box,
                            int baseline, const glyph_piece& left, const glyph_piece& extension,
                            const glyph_piece& right);

// A wide brace: ends as above, the middle piece centred, extensions in both gaps.
void draw_horizontal_brace(const glyph_target& target, const piece_style& style, const platform::rect& box,
                           int baseline, const glyph_piece& left, const glyph_piece& middle,
                           const glyph_piece& right, const glyph_piece& extension);
