#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class image_canvas;

// The longest face name a font description keeps, in bytes.
inline constexpr std::size_t max_face_name_bytes = 31;

// The em height used for a font described with a height of 0 or less.
inline constexpr int default_em_pixels = 12;

// A font as the measuring and drawing code asks for it. Heights and widths are device pixels.
struct font_description {
  std::string face;        // family name in UTF-8; the engine uses its first 31 bytes
  int em_pixels = 0;       // character (em) height; 0 or less asks for the default height
  int average_width = 0;   // average character width to stretch to; 0 keeps the natural width
  bool bold = false;
  bool italic = false;
  int quality = 0;         // font-quality code: 3 draws without anti-aliasing; no effect on metrics

  friend bool operator==(const font_description&, const font_description&) = default;
};

// Whole-font metrics in pixels; ascent is at least 1 for any font the engine answers.
struct font_metrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // ascent + descent
  float external_leading = 0.0f;
  int average_char_width = 0;
};

// The metrics of one glyph in hinted whole pixels, y upwards from the baseline. The black box
// is at least 1 by 1; a glyph without ink answers origin (0, 0) and a 1 by 1 box.
struct glyph_metrics {
  int advance = 0;         // cell advance
  int origin_x = 0;        // left edge of the ink relative to the pen position
  int origin_y = 0;        // top of the ink above the baseline
  int black_box_x = 1;     // ink width
  int black_box_y = 1;     // ink height
};

// Where a glyph comes from, for a renderer that draws it from the same font file.
struct glyph_source {
  std::string file;
  int face_index = 0;
  unsigned glyph_index = 0;
  double x_pixels = 0.0;  // horizontal em size (differs from y_pixels for a stretched font)
  double y_pixels = 0.0;  // vertical em size
  bool synthetic_bold = false;
  bool synthetic_oblique = false;
};

// Character codes below 256 are Windows-1252 codes: a font that holds a glyph at the code point
// of the same number answers that glyph (the program's own math fonts place their glyphs so),
// others answer the Windows-1252 character. Codes from 256 up are Unicode scalar values.
// A code the font does not cover answers the font's missing-glyph box.
class font_engine {
 public:
  virtual ~font_engine() = default;

  // Metrics of the font, or nothing when no font could be made at all.
  virtual std::optional<font_metrics> text_metrics(const font_description& font) = 0;

  // Metrics of one glyph, or nothing when the glyph cannot be measured.
  virtual std::optional<glyph_metrics> glyph(const font_description& font, char32_t code) = 0;

  // Every family name that can be asked for exactly, sorted, without duplicates.
  virtual std::vector<std::string> installed_font_families() = 0;

  // A new image of the size that draws glyphs in this engine's fonts; null when the engine
  // cannot draw glyphs (a fake that only measures) or the image cannot be made.
  virtual std::unique_ptr<image_canvas> make_image(int width, int height);

  // The file, glyph and scale that draw the code in the font; nothing when the font cannot be made
  // or the engine reads no font files (a fake that only measures).
  virtual std::optional<glyph_source> locate_glyph(const font_description& font, char32_t code);
};

// The face name as the engine uses it: its first 31 bytes.
std::string_view cut_face_name(std::string_view face);

// The em height of a point size at a zoom in percent: size * zoom / 100 + 0.5, truncated,
// in single precision. Results outside 0..max_em_pixels are clamped.
int em_pixels_at_zoom(float size, int zoom_percent);

// The largest em height the engines make; larger requests are clamped to it.
inline constexpr int max_em_pixels = 16384;

}  // namespace platform
