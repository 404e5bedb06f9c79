#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Reading a TrueType program's tables as a viewer does, to check what a PDF embeds.
namespace truetype {

inline std::uint32_t get16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}

inline std::uint32_t get32(std::string_view b, std::size_t at) { return get16(b, at) << 16 | get16(b, at + 2); }

// The sum of the bytes as big-endian words, the last padded with zeros.
inline std::uint32_t checksum(std::string_view b) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < b.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) word = word << 8 | (at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0u);
    sum += word;
  }
  return sum;
}

struct table_entry {
  std::uint32_t checksum = 0;
  std::string_view bytes;
};

// The tables by tag; empty when the directory or a table does not lie within the program.
inline std::map<std::string, table_entry> tables(std::string_view program) {
  std::map<std::string, table_entry> found;
  if (program.size() < 12) return {};
  const std::size_t count = get16(program, 4);
  if (program.size() < 12 + 16 * count) return {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    const std::size_t offset = get32(program, record + 8);
    const std::size_t length = get32(program, record + 12);
    if (offset > program.size() || length > program.size() - offset) return {};
    found[std::string(program.substr(record, 4))] = {get32(program, record + 4), program.substr(offset, length)};
  }
  return found;
}

// The codes of the Windows map (Unicode, else symbol) of format 4 that give a glyph, with their glyphs.
inline std::optional<std::map<std::uint32_t, std::uint32_t>> mapped_codes(std::string_view cmap) {
  std::optional<std::size_t> subtable;
  for (const std::uint32_t encoding : {1u, 0u}) {
    for (std::size_t i = 0; !subtable && 4 + 8 * i + 8 <= cmap.size() && i < get16(cmap, 2); ++i) {
      const std::size_t record = 4 + 8 * i;
      if (get16(cmap, record) == 3 && get16(cmap, record + 2) == encoding) subtable = get32(cmap, record + 4);
    }
  }
  if (!subtable || *subtable + 14 > cmap.size() || get16(cmap, *subtable) != 4) return std::nullopt;
  const std::string_view map = cmap.substr(*subtable);
  const std::size_t segments = get16(map, 6) / 2;
  if (map.size() < 16 + 8 * segments) return std::nullopt;
  const auto array = [&](std::size_t which, std::size_t i) { return get16(map, 14 + 2 * segments * which + 2 * (which > 0) + 2 * i); };
  std::map<std::uint32_t, std::uint32_t> codes;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::uint32_t end = array(0, i), start = array(1, i), delta = array(2, i), range = array(3, i);
    for (std::uint32_t c = start; c <= end && c < 0xFFFF; ++c) {
      std::uint32_t glyph = c;
      if (range != 0) {
        const std::size_t at = 14 + 6 * segments + 2 + 2 * i + range + 2 * (c - start);
        if (at + 2 > map.size()) return std::nullopt;
        glyph = get16(map, at);
        if (glyph == 0) continue;
      }
      glyph = (glyph + delta) & 0xFFFF;
      if (glyph != 0) codes[c] = glyph;
    }
  }
  return codes;
}

}  // namespace truetype
