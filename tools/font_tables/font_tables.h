#pragma once

// The data files that describe the generated equation fonts: glyph_map.tsv (face, code, TeX names,
// source glyph, source font, treatment) and families.tsv (family, glyph set, styles).

#include <filesystem>
#include <string>
#include <vector>

namespace font_tables {

struct glyph_entry {
  std::string face;
  unsigned code = 0;
  std::string names;
  bool blank = false;  // a glyph meant to have no ink
};

struct font_family {
  std::string family;
  std::string glyphs;  // the face whose glyph rows this family carries
  std::vector<std::string> styles;
};

std::vector<glyph_entry> read_glyph_map(const std::filesystem::path& file);
std::vector<font_family> read_families(const std::filesystem::path& file);
// File name of a family's style as the generator writes it: "QJa Arrow", "bold" -> "QJaArrow-Bold.ttf".
std::string font_file_name(const std::string& family, const std::string& style);

}  // namespace font_tables
