/*
 * Locates a font's cmap table and maps characters to glyphs through it. Nothing is copied: the
 * constructor keeps a view of one subtable inside the bytes it is given, and glyph() reads that
 * view anew at each call.
 */
#include "pictures/eps/truetype_cmap.h"

#include <cstddef>

#include "pictures/eps/font_bytes.h"

truetype_cmap::truetype_cmap(std::string_view cmap) {
  font_bytes table{cmap};
  const std::uint16_t count = table.u16(2);
  for (std::uint16_t i = 0; i < count && !table.bad; ++i) {
    const std::size_t record = 4 + 8u * i;
    if (table.u16(record) != 3 || table.u16(record + 2) != 1) continue;
    const std::uint32_t offset = table.u32(record + 4);
    if (table.u16(offset) != 4) continue;
    subtable_ = table.slice(offset, table.u16(offset + 2));
    break;
  }
  if (table.bad) subtable_ = {};
}

std::uint16_t truetype_cmap::glyph(std::uint32_t unicode) const {
  font_bytes t{subtable_};
  if (subtable_.empty() || unicode > 0xFFFF) return 0;
  const std::size_t segments = t.u16(6) / 2;
  const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    ranges = deltas + 2 * segments;
  for (std::size_t s = 0; s < segments && !t.bad; ++s) {
    // Segments are sorted by end code, so the first that reaches the character is the only
    // candidate; a later start means a gap.
    if (t.u16(ends + 2 * s) < unicode) continue;
    const std::uint16_t start = t.u16(starts + 2 * s);
    if (start > unicode) return 0;
    const std::uint16_t delta = t.u16(deltas + 2 * s);
    const std::uint16_t range = t.u16(ranges + 2 * s);
    // The sum wraps at 16 bits: 0x41 with delta 0xFFE3 gives glyph 0x24.
    if (range == 0) return static_cast<std::uint16_t>(unicode + delta);
    // A nonzero range offset counts bytes from its own place in the ranges array.
    const std::uint16_t g = t.u16(ranges + 2 * s + range + 2 * (unicode - start));
    return t.bad || g == 0 ? 0 : static_cast<std::uint16_t>(g + delta);
  }
  return 0;
}

std::string_view truetype_cmap_table(std::string_view sfnt, int index) {
  font_bytes font{sfnt};
  std::size_t start = 0;
  if (font.slice(0, 4) == "ttcf") {
    if (index < 0 || static_cast<std::uint32_t>(index) >= font.u32(8)) return {};
    start = font.u32(12 + 4 * static_cast<std::size_t>(index));
  }
  const std::uint16_t table_count = font.u16(start + 4);
  for (std::uint16_t i = 0; i < table_count && !font.bad; ++i) {
    const std::size_t record = start + 12 + 16u * i;
    if (font.slice(record, 4) != "cmap") continue;
    // Table offsets count from the start of the file, even for a face inside a collection.
    const std::string_view data = font.slice(font.u32(record + 8), font.u32(record + 12));
    return font.bad ? std::string_view() : data;
  }
  return {};
}
