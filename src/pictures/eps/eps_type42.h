#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The resource that defines the TrueType font `sfnt` (a font file's bytes; `index` the face inside
// a collection) under `name` as a Type 42 font for the picture: a subset holding the glyphs of
// the codes 32-255, which the engine addresses through the font's Unicode cmap at the code itself
// or at its Windows-1252 character, with an Encoding and CharStrings for those codes. Lines end
// with a carriage return. A code goes by its Windows-1252 character's glyph name, which glyphshow
// also uses for text, or "c<code>" where there is none. Nothing when the bytes are not a
// TrueType font with outlines.
std::optional<std::string> eps_type42_font(std::string_view sfnt, int index, std::string_view name);

// The resource that defines a composite font `name` for double-byte text shown in it: two-byte
// codes (lead byte first) select the glyphs of their `characters` in the TrueType font `sfnt`,
// one descendant Type 42 font per lead byte, all over one subset of the font. Nothing when the
// bytes are not a TrueType font with outlines or there are no characters.
std::optional<std::string> eps_wide_font(std::string_view sfnt, int index, std::string_view name,
                                         const std::map<std::uint16_t, char32_t>& characters);
