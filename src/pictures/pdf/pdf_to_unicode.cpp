/*
 * Finds the characters behind a face's 8-bit codes and writes them as ToUnicode CMap text. The
 * first lookup loads the tables; a face then leads to its glyph set and on to that set's
 * characters, with Windows-1252 used when either step finds nothing. The CMap text is kept by the
 * address of the character table, so faces that share a set share one text. Both public CMap
 * builders drop codes without characters and pass the rest to one common writer.
 */
#include "pictures/pdf/pdf_to_unicode.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/cp1252.h"

namespace {

// A bfchar block holds at most 100 entries.
constexpr std::size_t max_block_entries = 100;
// The glyph tables are a few hundred lines; a longer file is not ours.
constexpr std::size_t max_table_bytes = 4u << 20;
// A field with more characters than this counts as malformed, which leaves its code without
// characters.
constexpr std::size_t max_characters_per_glyph = 8;

// The fields are views into `text`, so the caller must keep that string alive and unchanged while
// it uses the rows.
std::vector<std::vector<std::string_view>> rows_of(const std::string& text) {
  std::vector<std::vector<std::string_view>> rows;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> fields;
    // Empty fields are kept so that columns hold their places: two tabs in a row give an empty
    // field between them, and a tab at the end gives an empty last field.
    for (std::size_t at = 0;;) {
      const std::size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
      if (tab == std::string_view::npos) break;
      at = tab + 1;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

// A file that cannot be opened gives an empty string, just as one over the limit does; the caller
// then sees no rows and the lookups fall back to Windows-1252.
std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text;
  std::array<char, 8192> block;
  while (in && text.size() <= max_table_bytes) {
    // The last read usually comes up short and sets the fail state, but `gcount` still reports its
    // bytes, so they are appended before the loop ends.
    in.read(block.data(), block.size());
    text.append(block.data(), static_cast<std::size_t>(in.gcount()));
  }
  return text.size() > max_table_bytes ? std::string() : text;
}

// "U+2260" or several of them separated by blanks; empty when malformed.
std::u32string characters_of(std::string_view field) {
  std::u32string out;
  while (!field.empty()) {
    // Two blanks in a row produce an empty piece, which fails the "U+" test and rejects the whole
    // field.
    const std::size_t blank = field.find(' ');
    const std::string_view one = field.substr(0, blank);
    field = blank == std::string_view::npos ? std::string_view() : field.substr(blank + 1);
    std::uint32_t value = 0;
    if (!one.starts_with("U+") || out.size() == max_characters_per_glyph) return {};
    const auto [end, error] = std::from_chars(one.data() + 2, one.data() + one.size(), value, 16);
    // The number must use up the whole piece: "U+22G0" stops at the G and is rejected, as is a
    // value past the last Unicode code point.
    if (error != std::errc() || end != one.data() + one.size() || value > 0x10FFFF) return {};
    out += static_cast<char32_t>(value);
  }
  return out;
}

void append_utf16_hex(std::string& out, std::u32string_view characters) {
  char text[8];
  const auto unit = [&](std::uint32_t u) {
    std::snprintf(text, sizeof text, "%04X", u);
    out += text;
  };
  for (const char32_t c : characters) {
    if (c < 0x10000) {
      unit(c);
    } else {
      // Characters past U+FFFF become a surrogate pair. U+1D465 leaves 0xD465 after the
      // subtraction, giving D835 from the upper bits and DC65 from the lower ten.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
}

}  // namespace

void pdf_unicode_tables::load() {
  // Set before the files are read, so missing tables are not looked for again at each lookup.
  loaded_ = true;
  for (int code = 32; code < 256; ++code) {
    const int unicode = platform::cp1252_to_unicode(code);
    // Codes below 32, code 127 and those the conversion gives as 0 stay empty and so stay out of
    // the CMap.
    if (unicode != 0 && code != 127) windows_1252_[code] = std::u32string(1, static_cast<char32_t>(unicode));
  }
  const std::string families = file_text(folder_ / "families.tsv");
  for (const auto& row : rows_of(families)) {
    // `emplace` keeps the first row when a family is listed twice.
    if (row.size() >= 2) glyph_set_of_family_.emplace(std::string(row[0]), std::string(row[1]));
  }
  const std::string glyph_map = file_text(folder_ / "glyph_map.tsv");
  for (const auto& row : rows_of(glyph_map)) {
    if (row.size() < 4) continue;
    unsigned code = 0;
    const std::string_view field = row[1];
    if (!field.starts_with("0x")) continue;
    const auto [end, error] = std::from_chars(field.data() + 2, field.data() + field.size(), code, 16);
    if (error != std::errc() || end != field.data() + field.size() || code > 255) continue;
    // Here the last row for a code wins, unlike the families above. The set comes into being with
    // its first row that has a usable code.
    glyph_sets_[std::string(row[0])][code] = characters_of(row[3]);
  }
}

const pdf_code_characters& pdf_unicode_tables::characters(std::string_view face) {
  if (!loaded_) load();
  const auto family = glyph_set_of_family_.find(face);
  if (family == glyph_set_of_family_.end()) return windows_1252_;
  const auto set = glyph_sets_.find(family->second);
  // The fallback is for the whole set: a code left empty in a set that was found is not filled
  // from Windows-1252.
  return set == glyph_sets_.end() ? windows_1252_ : set->second;
}

const std::string& pdf_unicode_tables::cmap(std::string_view face) {
  const pdf_code_characters& characters = this->characters(face);
  // The addresses serve as keys because the tables are a member or map nodes, which stay put as
  // other sets are added. `added` is true on the first request only, when the text still has to be
  // made.
  const auto [at, added] = cmaps_.try_emplace(&characters);
  if (added) at->second = pdf_to_unicode_cmap(characters);
  return at->second;
}

namespace {

// The map of the codes, each `bytes` bytes long, to their characters, in ascending order of the codes.
std::string to_unicode_cmap(int bytes, const std::vector<std::pair<unsigned, std::u32string_view>>& entries) {
  // The format also opens the bracket of the value, which the loop closes. Code 0x41 for "A" comes
  // out as "<41> <0041>" with one-byte codes and as "<0041> <0041>" with two.
  const char* const code_format = bytes == 1 ? "<%02X> <" : "<%04X> <";
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
  out += bytes == 1 ? "<00> <FF>\n" : "<0000> <FFFF>\n";
  out += "endcodespacerange\n";
  char text[12];
  // 250 entries make blocks of 100, 100 and 50; with no entries no block is written and the CMap
  // is still closed properly.
  for (std::size_t first = 0; first < entries.size(); first += max_block_entries) {
    const std::size_t count = std::min(max_block_entries, entries.size() - first);
    out += std::to_string(count) + " beginbfchar\n";
    for (std::size_t i = first; i < first + count; ++i) {
      std::snprintf(text, sizeof text, code_format, entries[i].first);
      out += text;
      append_utf16_hex(out, entries[i].second);
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

}  // namespace

std::string pdf_to_unicode_cmap(const pdf_code_characters& characters) {
  std::vector<std::pair<unsigned, std::u32string_view>> entries;
  for (unsigned code = 0; code < characters.size(); ++code) {
    if (!characters[code].empty()) entries.emplace_back(code, characters[code]);
  }
  return to_unicode_cmap(1, entries);
}

std::string pdf_to_unicode_cmap(const std::map<std::uint16_t, std::u32string>& characters) {
  std::vector<std::pair<unsigned, std::u32string_view>> entries;
  for (const auto& [code, text] : characters) {
    // The map iterates in key order, which gives the ascending codes the writer expects. The
    // entries view its strings, which outlive the call below.
    if (!text.empty()) entries.emplace_back(code, text);
  }
  return to_unicode_cmap(2, entries);
}
