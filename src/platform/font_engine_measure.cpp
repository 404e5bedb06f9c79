/*
 * Measures a character by asking the engine for the font first and the glyph second. Without font
 * metrics there is no result; without a usable glyph the box is built from the font metrics
 * instead.
 */
#include "platform/font_engine_measure.h"

namespace platform {

namespace {

bool is_empty_glyph(const glyph_metrics& glyph) {
  return glyph.origin_y == 0 && glyph.black_box_x == 1 && glyph.black_box_y == 1;
}

}  // namespace

std::optional<measured_char> measure_char(font_engine& engine, const font_description& font, char32_t code) {
  const std::optional<font_metrics> metrics = engine.text_metrics(font);
  if (!metrics) {
    return std::nullopt;
  }
  measured_char result;
  result.metrics = *metrics;
  const std::optional<glyph_metrics> glyph = engine.glyph(font, code);
  if (!glyph) {
    result.advance = metrics->average_char_width;
    result.glyph_box = {0, 0, metrics->average_char_width, metrics->height};
    return result;
  }
  result.advance = glyph->advance;
  if (is_empty_glyph(*glyph)) {
    result.glyph_box = {0, 0, metrics->average_char_width, metrics->ascent};
    return result;
  }
  result.bearing = glyph->origin_x;
  // An ink top of 7 and an ink height of 9 give top -2 and bottom 7, so the ink reaches two pixels
  // below the baseline.
  result.glyph_box = {0, glyph->origin_y - glyph->black_box_y, glyph->black_box_x, glyph->origin_y};
  return result;
}

}  // namespace platform
