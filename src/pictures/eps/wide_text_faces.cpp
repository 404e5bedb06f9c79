/*
 * Chooses a face whose font can draw a whole text, falling back to at most one substitute.
 * face_for asks covers, which loads a face's character map on first use and answers from the cache
 * afterwards.
 */
#include "pictures/eps/wide_text_faces.h"

#include <algorithm>
#include <optional>

#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/font_file_bytes.h"
#include "platform/double_byte_faces.h"
#include "platform/fontconfig_fonts.h"
#include "platform/wide_char_faces.h"

bool wide_text_faces::covers(std::string_view face, int style, std::u32string_view text) {
  auto known = faces_.find(std::pair(std::string(face), style));
  if (known == faces_.end()) {
    face_glyphs glyphs;
    const std::optional<platform::matched_font> match =
        catalogue_.fontconfig().match(face, (style & 1) != 0, (style & 2) != 0);
    if (match) glyphs.bytes = font_file_bytes(match->file);
    if (glyphs.bytes != nullptr) glyphs.cmap = truetype_cmap(truetype_cmap_table(*glyphs.bytes, match->index));
    // Failed matches are cached too, with an empty map that covers no character. Moving the entry
    // keeps the map's view valid, because the shared bytes stay where they are.
    known = faces_.emplace(std::pair(std::string(face), style), std::move(glyphs)).first;
  }
  const truetype_cmap& cmap = known->second.cmap;
  return std::all_of(text.begin(), text.end(), [&cmap](char32_t c) { return cmap.glyph(c) != 0; });
}

std::string_view wide_text_faces::face_for(std::string_view face, int style, std::u32string_view text) {
  if (covers(face, style, text)) return face;
  const platform::code_page page = platform::wide_char_code_page(face);
  for (const platform::face_substitute& entry : platform::double_byte_faces()) {
    if (platform::wide_char_code_page(entry.face) != page || entry.face == face) continue;
    // The first other face of the code page decides; later entries are not tried.
    return covers(entry.face, style, text) ? entry.face : face;
  }
  return face;
}
