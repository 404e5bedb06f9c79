#pragma once

#include <cstdint>
#include <string_view>

// The glyph of a character through a TrueType font's Unicode cmap (platform 3, encoding 1,
// format 4), over the bytes of the cmap table, which must outlive it. Every read is bounded: a
// damaged table maps nothing.
class truetype_cmap {
 public:
  explicit truetype_cmap(std::string_view cmap);

  // The format 4 subtable; empty when the table has none.
  std::string_view subtable() const { return subtable_; }

  // 0 when the font maps no glyph to the character.
  std::uint16_t glyph(std::uint32_t unicode) const;

 private:
  std::string_view subtable_;
};

// The cmap table of a font file's bytes (`index` the face inside a collection); empty when the
// bytes are no sfnt font or have none.
std::string_view truetype_cmap_table(std::string_view sfnt, int index);
