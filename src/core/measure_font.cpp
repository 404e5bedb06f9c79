/*
 * Carries font data between a myfont and the font engine. measuring_font builds the description to
 * ask for; afterwards store_metrics copies the answer back or, when no font could be made,
 * keep_ascent_positive uses that same description to mend the ascent.
 */
#include "core/measure_font.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace {

bool is_ascii(std::string_view text) {
  // Without the cast, a byte from 0x80 up would be negative where char is signed and would pass as
  // ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

platform::font_description measuring_font(const myfont& font, std::int32_t zoom_percent, int quality) {
  // Cut before the conversion, so the limit counts the font's stored bytes, not those of the UTF-8
  // result.
  const std::string_view face = platform::cut_face_name(font.face.view());
  platform::font_description description;
  if (is_ascii(face)) {
    description.face.assign(face);
  } else {
    description.face = platform::to_utf8(face);
  }
  description.em_pixels = platform::em_pixels_at_zoom(font.size(), zoom_percent);
  description.bold = (font.style & myfont::style_bold) != 0;
  description.italic = (font.style & myfont::style_italic) != 0;
  description.quality = quality;
  return description;
}

void store_metrics(myfont& font, const platform::font_metrics& metrics) {
  font.ascent = metrics.ascent;
  font.descent = metrics.descent;
  font.leading = metrics.external_leading;
}

void keep_ascent_positive(myfont& font, const platform::font_description& measured) {
  if (font.ascent >= 1) {
    return;
  }
  // The em height can itself be 0: size 10 at 4 percent gives 0.4 + 0.5, truncated to 0, and then
  // the default steps in.
  font.ascent = measured.em_pixels > 0 ? measured.em_pixels : platform::default_em_pixels;
}
