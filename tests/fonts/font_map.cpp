#include "fonts/font_map.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <string_view>

#include FT_BBOX_H
#include FT_OUTLINE_H

namespace velmorant_test {
namespace {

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

std::vector<std::vector<std::string>> read_rows(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() != '#') {
      rows.push_back(split(line, '\t'));
    }
  }
  return rows;
}

}  // namespace

std::filesystem::path font_dir() { return VELMORANT_FONT_DIR; }

std::vector<glyph_entry> read_glyph_map() {
  std::vector<glyph_entry> entries;
  for (const auto& cells : read_rows(font_dir() / "glyph_map.tsv")) {
    if (cells.size() != 6 || cells[1].size() < 3) {
      continue;
    }
    glyph_entry entry;
    entry.face = cells[0];
    const std::string_view hex = std::string_view(cells[1]).substr(2);
    std::from_chars(hex.data(), hex.data() + hex.size(), entry.code, 16);
    entry.names = cells[2];
    entry.blank = cells[5] == "blank";
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<font_family> read_families() {
  std::vector<font_family> families;
  for (const auto& cells : read_rows(font_dir() / "families.tsv")) {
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
  const auto found = suffix.find(style);
  return name + "-" + (found == suffix.end() ? style : found->second) + ".ttf";
}

ft_library_ptr open_freetype() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    return nullptr;
  }
  return ft_library_ptr(library);
}

ft_face_ptr open_face(FT_Library library, const std::filesystem::path& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    return nullptr;
  }
  return ft_face_ptr(face);
}

std::optional<glyph_shape> load_shape(FT_Face face, unsigned code) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return std::nullopt;
  }
  const FT_Outline& outline = face->glyph->outline;
  glyph_shape shape;
  shape.points = outline.n_points;
  shape.contours = outline.n_contours;
  shape.advance = face->glyph->advance.x;
  shape.outline.assign(outline.points, outline.points + outline.n_points);
  if (outline.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_BBox(&face->glyph->outline, &box);
    shape.x_min = box.xMin;
    shape.y_min = box.yMin;
    shape.x_max = box.xMax;
    shape.y_max = box.yMax;
  }
  return shape;
}

}  // namespace velmorant_test
