/*
 * Reads the tab-separated tables into entries and builds font file names. Both readers take their
 * rows from read_rows, which splits lines at tabs, and then skip rows whose shape does not fit. A
 * file that cannot be opened gives an empty list and no error, so a caller has to test for that.
 */
#include "font_tables.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

namespace font_tables {
namespace {

// Empty parts are kept, so positions hold: "a,,b" gives "a", "" and "b", and an empty text gives
// one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The tab-separated rows of a file, without blank and comment lines.
std::vector<std::vector<std::string>> read_rows(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() != '#') {
      rows.push_back(split(line, '\t'));
    }
  }
  return rows;
}

}  // namespace

std::vector<glyph_entry> read_glyph_map(const std::filesystem::path& file) {
  std::vector<glyph_entry> entries;
  for (const auto& cells : read_rows(file)) {
    if (cells.size() != 6 || cells[1].size() < 3) {
      continue;
    }
    glyph_entry entry;
    entry.face = cells[0];
    // from_chars accepts no 0x prefix in base 16, so the first two characters are cut: "0x41"
    // leaves "41", read as 65.
    const std::string_view hex = std::string_view(cells[1]).substr(2);
    std::from_chars(hex.data(), hex.data() + hex.size(), entry.code, 16);
    entry.names = cells[2];
    entry.blank = cells[5] == "blank";
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<font_family> read_families(const std::filesystem::path& file) {
  std::vector<font_family> families;
  for (const auto& cells : read_rows(file)) {
    if (cells.size() == 3) {
      families.push_back({cells[0], cells[1], split(cells[2], ',')});
    }
  }
  return families;
}

std::string font_file_name(const std::string& family, const std::string& style) {
  static const std::map<std::string, std::string, std::less<>> suffix = {
      {"regular", "Regular"}, {"bold", "Bold"}, {"italic", "Italic"}, {"bold-italic", "BoldItalic"}};
  std::string name;
  std::copy_if(family.begin(), family.end(), std::back_inserter(name), [](char c) { return c != ' '; });
  // A style outside the table goes into the name unchanged.
  const auto found = suffix.find(style);
  return name + "-" + (found == suffix.end() ? style : found->second) + ".ttf";
}

}  // namespace font_tables
