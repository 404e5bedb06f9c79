#pragma once

#include <optional>

#include "platform/font_engine.h"

namespace platform {

// A glyph box as character records keep it: left 0, top and bottom as heights above the
// baseline (bottom = top of the ink, top = bottom of the ink), right = ink width.
struct char_glyph_box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const char_glyph_box&, const char_glyph_box&) = default;
};

struct measured_char {
  font_metrics metrics;
  int advance = 0;
  int bearing = 0;
  char_glyph_box glyph_box;
};

// Measures one character for a character record, with the fallbacks of the measuring rule:
// a glyph that cannot be measured is as wide as the average character and as tall as the text;
// a glyph without ink keeps its advance and gets a box as wide as the average character and
// as tall as the ascent. Nothing when the font itself cannot be made.
std::optional<measured_char> measure_char(font_engine& engine, const font_description& font, char32_t code);

}  // namespace platform
