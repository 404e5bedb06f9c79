/*
 * Finds glyph outlines by searching the resource text for tags and attributes, with no XML parser,
 * and caches them by face. A lookup loads its face on first use and stores the result even when it
 * is empty, so a missing or oversized file is tried once and then gives null for every code. Sets
 * are kept per folder until the process ends.
 */
#include "pictures/svg/svg_outlines.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "core/svg_font_resources.h"

namespace {

// Outline resources are our own, but a damaged one must not take much memory.
constexpr std::uintmax_t max_resource_size = 16u << 20;

// The space before the name keeps it from matching the end of a longer one: "d" is sought as a
// space, d, equals sign and quote, which an "id" attribute does not contain. The result is a view
// into the element, and is empty for a missing, empty or unterminated value alike.
std::string_view attribute_of(std::string_view element, std::string_view name) {
  std::string key(1, ' ');
  key.append(name);
  key.append("=\"");
  const std::size_t at = element.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  const std::size_t end = element.find('"', from);
  return end == std::string_view::npos ? std::string_view{} : element.substr(from, end - from);
}

// The code a unicode attribute stands for; 0 when it is not one character.
std::uint32_t code_of(std::string_view text) {
  if (text == "&lt;") return '<';
  if (text == "&gt;") return '>';
  if (text == "&amp;") return '&';
  if (text == "&quot;") return '"';
  if (text == "&apos;") return '\'';
  if (text.size() == 1) return static_cast<unsigned char>(text[0]);
  const bool hex = text.starts_with("&#x") || text.starts_with("&#X");
  if (!(hex || text.starts_with("&#")) || !text.ends_with(';')) return 0;
  // Drops the prefix and the semicolon: "&#x41;" has 6 characters, so 2 are taken from index 3 and
  // read as hexadecimal, giving 65.
  const std::string_view digits = text.substr(hex ? 3 : 2, text.size() - (hex ? 4 : 3));
  std::uint32_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  // Digits must fill the whole text, so a partly numeric reference gives 0 as well.
  return error == std::errc() && end == digits.data() + digits.size() ? code : 0;
}

}  // namespace

std::map<std::uint32_t, std::string> read_svg_outlines(std::string_view resource) {
  std::map<std::uint32_t, std::string> glyphs;
  for (std::size_t at = resource.find("<glyph "); at != std::string_view::npos; at = resource.find("<glyph ", at + 1)) {
    const std::size_t end = resource.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string_view element = resource.substr(at, end - at);
    const std::uint32_t code = code_of(attribute_of(element, "unicode"));
    const std::string_view d = attribute_of(element, "d");
    // The first glyph of a code wins, since emplace leaves an existing entry alone.
    if (code != 0 && !d.empty()) glyphs.emplace(code, std::string(d));
  }
  return glyphs;
}

const std::string* svg_outline_set::outline(std::string_view key, std::uint32_t code) {
  auto face = faces_.find(key);
  if (face == faces_.end()) {
    std::map<std::uint32_t, std::string> glyphs;
    const std::optional<std::int32_t> id = find_svg_font_resource(key);
    if (id && !folder_.empty()) {
      const std::filesystem::path file = folder_ / (std::to_string(*id) + ".svg");
      std::error_code size_error;
      // The overload with an error code makes a missing file an empty face instead of an
      // exception, and the size is known before anything is read.
      const std::uintmax_t size = std::filesystem::file_size(file, size_error);
      std::ifstream in(file, std::ios::binary);
      if (!size_error && size <= max_resource_size && in) {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        glyphs = read_svg_outlines(text);
      }
    }
    face = faces_.emplace(std::string(key), std::move(glyphs)).first;
  }
  const auto glyph = face->second.find(code);
  // The pointer stays valid while the set lives, because map entries do not move when other faces
  // are added.
  return glyph == face->second.end() ? nullptr : &glyph->second;
}

svg_outline_set& svg_outlines_in(const std::filesystem::path& folder) {
  static std::map<std::filesystem::path, svg_outline_set> sets;
  return sets.try_emplace(folder, folder).first->second;
}
