#include "pictures/pdf/pdf_trimmed_program.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "pictures/eps/font_bytes.h"
#include "pictures/eps/sfnt_tables.h"

namespace {

constexpr std::size_t directory_start = 12;
constexpr std::size_t record_size = 16;
// The format-4 character map's length field is 16 bits: a map of more runs keeps the face's map.
constexpr std::size_t most_runs = (0xFFFFu - 16u) / 8u;

// The tables of the directory; nothing when one does not lie within the program.
std::optional<sfnt_tables> tables_of(std::string_view program) {
  font_bytes font{program};
  const std::size_t count = font.u16(4);
  sfnt_tables tables;
  for (std::size_t i = 0; i < count && !font.bad; ++i) {
    const std::size_t record = directory_start + i * record_size;
    const std::string_view tag = font.slice(record, 4);
    tables.emplace_back(tag, font.slice(font.u32(record + 8), font.u32(record + 12)));
  }
  if (font.bad) return std::nullopt;
  return tables;
}

// The table's place; the count of tables when there is none.
std::size_t index_of(const sfnt_tables& tables, std::string_view tag) {
  return static_cast<std::size_t>(
      std::find_if(tables.begin(), tables.end(), [tag](const auto& t) { return t.first == tag; }) - tables.begin());
}

std::string* find(sfnt_tables& tables, std::string_view tag) {
  const std::size_t at = index_of(tables, tag);
  return at == tables.size() ? nullptr : &tables[at].second;
}

void put16_at(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value >> 8 & 0xFF);
  bytes[at + 1] = static_cast<char>(value & 0xFF);
}

void put32_at(std::string& bytes, std::size_t at, std::uint32_t value) {
  put16_at(bytes, at, value >> 16);
  put16_at(bytes, at + 2, value & 0xFFFF);
}

// The encoding of the Windows platform's map the codes come from: Unicode (1) unless the face has
// only a symbol map (0).
std::uint16_t windows_encoding(std::string_view cmap) {
  font_bytes map{cmap};
  const std::size_t count = map.u16(2);
  std::uint16_t found = 1;
  for (std::size_t i = 0; i < count && !map.bad; ++i) {
    const std::size_t record = 4 + i * 8;
    if (map.u16(record) != 3) continue;
    const std::uint16_t encoding = map.u16(record + 2);
    if (encoding == 1) return 1;
    if (encoding == 0) found = 0;
  }
  return found;
}

// A format-4 map of the codes, one run for each stretch of codes whose glyphs follow them one by
// one, closed by the run at 0xFFFF that every such map ends with; nothing when it has too many runs.
std::optional<std::string> character_map(std::span<const pdf_glyph_code> codes, std::uint16_t encoding) {
  std::vector<pdf_glyph_code> sorted(codes.begin(), codes.end());
  std::sort(sorted.begin(), sorted.end(), [](pdf_glyph_code a, pdf_glyph_code b) { return a.code < b.code; });
  struct run {
    std::uint16_t start;
    std::uint16_t end;
    std::uint16_t delta;
  };
  std::vector<run> runs;
  for (const pdf_glyph_code c : sorted) {
    if (c.code == 0xFFFF) continue;
    const auto delta = static_cast<std::uint16_t>(c.glyph - c.code);
    if (!runs.empty() && runs.back().end + 1u == c.code && runs.back().delta == delta) {
      runs.back().end = c.code;
    } else if (runs.empty() || runs.back().end != c.code) {
      runs.push_back({c.code, c.code, delta});
    }
  }
  runs.push_back({0xFFFF, 0xFFFF, 1});
  if (runs.size() > most_runs) return std::nullopt;
  const auto segments = static_cast<std::uint32_t>(runs.size());
  const std::uint32_t search_range = 2u * std::bit_floor(segments);
  std::string map;
  for (const std::uint32_t v : {0u, 1u, 3u, static_cast<std::uint32_t>(encoding)}) sfnt_put16(map, v);
  sfnt_put16(map, 0);
  sfnt_put16(map, 12);
  sfnt_put16(map, 4);
  sfnt_put16(map, 16 + 8 * segments);
  sfnt_put16(map, 0);
  sfnt_put16(map, 2 * segments);
  sfnt_put16(map, search_range);
  sfnt_put16(map, static_cast<std::uint32_t>(std::countr_zero(search_range / 2)));
  sfnt_put16(map, 2 * segments - search_range);
  for (const run& r : runs) sfnt_put16(map, r.end);
  sfnt_put16(map, 0);
  for (const run& r : runs) sfnt_put16(map, r.start);
  for (const run& r : runs) sfnt_put16(map, r.delta);
  for (std::size_t i = 0; i < runs.size(); ++i) sfnt_put16(map, 0);
  return map;
}

bool in_use_at(std::span<const std::uint8_t> in_use, std::size_t glyph) {
  return glyph == 0 || (glyph < in_use.size() && in_use[glyph] != 0);
}

// Zeroes the metrics of the glyphs not in use, but for the last full entry, whose advance the
// glyphs after it share.
void zero_unused_metrics(std::string& metrics, std::size_t full_entries, std::size_t glyphs,
                         std::span<const std::uint8_t> in_use) {
  for (std::size_t glyph = 1; glyph < glyphs; ++glyph) {
    if (in_use_at(in_use, glyph) || glyph + 1 == full_entries) continue;
    const std::size_t at = glyph < full_entries ? 4 * glyph : 4 * full_entries + 2 * (glyph - full_entries);
    const std::size_t width = glyph < full_entries ? 4 : 2;
    if (at + width <= metrics.size()) std::fill_n(metrics.begin() + static_cast<std::ptrdiff_t>(at), width, '\0');
  }
}

}  // namespace

std::string pdf_trimmed_program(std::string_view program, std::span<const std::uint8_t> in_use,
                                std::span<const pdf_glyph_code> codes) {
  std::optional<sfnt_tables> tables = tables_of(program);
  if (!tables) return std::string(program);
  // In the order the new directory lists them, so that the head table's start is found there.
  std::sort(tables->begin(), tables->end());
  std::string* const head = find(*tables, "head");
  std::string* const hhea = find(*tables, "hhea");
  std::string* const maxp = find(*tables, "maxp");
  std::string* const hmtx = find(*tables, "hmtx");
  std::string* const cmap = find(*tables, "cmap");
  std::string* const post = find(*tables, "post");
  if (head == nullptr || head->size() < 12 || hhea == nullptr || hhea->size() < 36 || maxp == nullptr ||
      maxp->size() < 6 || hmtx == nullptr || cmap == nullptr || post == nullptr || post->size() < 32) {
    return std::string(program);
  }
  if (std::optional<std::string> map = character_map(codes, windows_encoding(*cmap))) *cmap = std::move(*map);
  post->resize(32);
  put32_at(*post, 0, 0x00030000);
  zero_unused_metrics(*hmtx, font_bytes{*hhea}.u16(34), font_bytes{*maxp}.u16(4), in_use);
  put32_at(*head, 8, 0);
  std::vector<std::size_t> starts;
  std::string out = sfnt_bytes(*tables, &starts);
  put32_at(out, starts[index_of(*tables, "head")] + 8, 0xB1B0AFBAu - sfnt_checksum(out));
  return out;
}
