#pragma once

// The generated equation fonts as their data files describe them, and FreeType access to their glyphs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font_tables/font_tables.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace velmorant_test {

using font_tables::font_family;
using font_tables::font_file_name;
using font_tables::glyph_entry;

std::filesystem::path font_dir();
// The data files of the build's font folder.
std::vector<glyph_entry> read_glyph_map();
std::vector<font_family> read_families();

struct ft_library_deleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct ft_face_deleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using ft_library_ptr = std::unique_ptr<FT_LibraryRec_, ft_library_deleter>;
using ft_face_ptr = std::unique_ptr<FT_FaceRec_, ft_face_deleter>;

ft_library_ptr open_freetype();
ft_face_ptr open_face(FT_Library library, const std::filesystem::path& file);

// A glyph reached through the face's Unicode cmap at U+00xx, in font units.
struct glyph_shape {
  int points = 0;
  int contours = 0;
  long x_min = 0;
  long y_min = 0;
  long x_max = 0;
  long y_max = 0;
  long advance = 0;
  std::vector<FT_Vector> outline;
  std::vector<int> contour_ends;  // index of each contour's last point in outline
};

// Where the outline crosses the horizontal line at height y, left to right, taking every point as a
// corner: exact on straight stems.
std::vector<double> crossings(const glyph_shape& shape, double y);

std::optional<glyph_shape> load_shape(FT_Face face, unsigned code);

}  // namespace velmorant_test
