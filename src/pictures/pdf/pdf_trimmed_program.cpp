#include "pictures/pdf/pdf_trimmed_program.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t directory_start = 12;
constexpr std::size_t record_size = 16;
// The format-4 character map's length field is 16 bits: a map of more runs keeps the face's map.
constexpr std::size_t most_runs = (0xFFFFu - 16u) / 8u;

std::uint32_t tag_of(std::string_view name) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

std::uint16_t get16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

std::uint32_t get32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(get16(bytes, at)) << 16 | get16(bytes, at + 2);
}

void put16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value >> 8 & 0xFF);
  bytes[at + 1] = static_cast<char>(value & 0xFF);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, value >> 16);
  put16(bytes, at + 2, value & 0xFFFF);
}

void append16(std::string& bytes, std::uint32_t value) {
  bytes.append(2, '\0');
  put16(bytes, bytes.size() - 2, value);
}

// The sum of the bytes as big-endian 32-bit words, the last one padded with zeros.
std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  std::size_t at = 0;
  for (; at + 4 <= bytes.size(); at += 4) sum += get32(bytes, at);
  std::uint32_t last = 0;
  for (std::size_t i = 0; i < 4; ++i) last = last << 8 | (at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0u);
  return sum + last;
}

struct table {
  std::uint32_t tag = 0;
  std::string bytes;
};

// The tables in the order of the directory; nothing when one does not lie within the program.
std::optional<std::vector<table>> tables_of(std::string_view program) {
  if (program.size() < directory_start) return std::nullopt;
  const std::size_t count = get16(program, 4);
  if (program.size() < directory_start + count * record_size) return std::nullopt;
  std::vector<table> tables(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = directory_start + i * record_size;
    const std::size_t offset = get32(program, record + 8);
    const std::size_t length = get32(program, record + 12);
    if (offset > program.size() || length > program.size() - offset) return std::nullopt;
    tables[i] = {get32(program, record), std::string(program.substr(offset, length))};
  }
  return tables;
}

table* find(std::vector<table>& tables, std::string_view name) {
  const auto at = std::find_if(tables.begin(), tables.end(), [tag = tag_of(name)](const table& t) { return t.tag == tag; });
  return at == tables.end() ? nullptr : &*at;
}

// The encoding of the Windows platform's map the codes come from: Unicode (1) unless the face has
// only a symbol map (0).
std::uint16_t windows_encoding(std::string_view cmap) {
  if (cmap.size() < 4) return 1;
  const std::size_t count = get16(cmap, 2);
  for (std::size_t i = 0; i < count && 4 + i * 8 + 8 <= cmap.size(); ++i) {
    const std::size_t record = 4 + i * 8;
    if (get16(cmap, record) == 3 && get16(cmap, record + 2) == 1) return 1;
  }
  for (std::size_t i = 0; i < count && 4 + i * 8 + 8 <= cmap.size(); ++i) {
    const std::size_t record = 4 + i * 8;
    if (get16(cmap, record) == 3 && get16(cmap, record + 2) == 0) return 0;
  }
  return 1;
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
  for (const std::uint32_t v : {0u, 1u, 3u, static_cast<std::uint32_t>(encoding)}) append16(map, v);
  append16(map, 0);
  append16(map, 12);
  append16(map, 4);
  append16(map, 16 + 8 * segments);
  append16(map, 0);
  append16(map, 2 * segments);
  append16(map, search_range);
  append16(map, static_cast<std::uint32_t>(std::countr_zero(search_range / 2)));
  append16(map, 2 * segments - search_range);
  for (const run& r : runs) append16(map, r.end);
  append16(map, 0);
  for (const run& r : runs) append16(map, r.start);
  for (const run& r : runs) append16(map, r.delta);
  for (std::size_t i = 0; i < runs.size(); ++i) append16(map, 0);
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
  std::optional<std::vector<table>> tables = tables_of(program);
  if (!tables) return std::string(program);
  table* const head = find(*tables, "head");
  table* const hhea = find(*tables, "hhea");
  table* const maxp = find(*tables, "maxp");
  table* const hmtx = find(*tables, "hmtx");
  table* const cmap = find(*tables, "cmap");
  table* const post = find(*tables, "post");
  if (head == nullptr || head->bytes.size() < 12 || hhea == nullptr || hhea->bytes.size() < 36 || maxp == nullptr ||
      maxp->bytes.size() < 6 || hmtx == nullptr || cmap == nullptr || post == nullptr || post->bytes.size() < 32) {
    return std::string(program);
  }
  if (std::optional<std::string> map = character_map(codes, windows_encoding(cmap->bytes))) cmap->bytes = std::move(*map);
  post->bytes.resize(32);
  put32(post->bytes, 0, 0x00030000);
  zero_unused_metrics(hmtx->bytes, get16(hhea->bytes, 34), get16(maxp->bytes, 4), in_use);
  put32(head->bytes, 8, 0);

  std::string out(program.substr(0, directory_start));
  out.resize(directory_start + tables->size() * record_size);
  for (std::size_t i = 0; i < tables->size(); ++i) {
    const table& t = (*tables)[i];
    const std::size_t record = directory_start + i * record_size;
    put32(out, record, t.tag);
    put32(out, record + 4, checksum(t.bytes));
    put32(out, record + 8, static_cast<std::uint32_t>(out.size()));
    put32(out, record + 12, static_cast<std::uint32_t>(t.bytes.size()));
    out += t.bytes;
    out.append((4 - out.size() % 4) % 4, '\0');
  }
  const std::size_t head_at = get32(out, directory_start + static_cast<std::size_t>(head - tables->data()) * record_size + 8);
  put32(out, head_at + 8, 0xB1B0AFBAu - checksum(out));
  return out;
}
