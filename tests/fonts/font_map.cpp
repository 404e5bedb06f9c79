/*
 * Opens the generated fonts and their data files from the build's font folder and turns glyphs
 * into plain shapes that tests can measure. A library is opened first, then a face from it, then
 * shapes from the face; failures come back as null pointers or an empty optional. A shape holds
 * copies, so it stays valid after its face is gone.
 */
#include "fonts/font_map.h"

#include <algorithm>
#include <string_view>

#include FT_BBOX_H
#include FT_OUTLINE_H

namespace velmorant_test {

std::filesystem::path font_dir() { return VELMORANT_FONT_DIR; }

std::vector<glyph_entry> read_glyph_map() { return font_tables::read_glyph_map(font_dir() / "glyph_map.tsv"); }

std::vector<font_family> read_families() { return font_tables::read_families(font_dir() / "families.tsv"); }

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
  // Index 0 is the font's missing glyph. FT_LOAD_NO_SCALE keeps coordinates in font units, so no
  // size has to be set on the face.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return std::nullopt;
  }
  const FT_Outline& outline = face->glyph->outline;
  glyph_shape shape;
  shape.points = outline.n_points;
  shape.contours = outline.n_contours;
  shape.advance = face->glyph->advance.x;
  // Copied because the next FT_Load_Glyph on this face overwrites the glyph slot.
  shape.outline.assign(outline.points, outline.points + outline.n_points);
  shape.contour_ends.assign(outline.contours, outline.contours + outline.n_contours);
  // A blank glyph has no points and keeps its box of zeros. The box is measured on the curves
  // themselves, not on their control points.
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

std::vector<double> crossings(const glyph_shape& shape, double y) {
  std::vector<double> found;
  std::size_t first = 0;
  for (const int end : shape.contour_ends) {
    const auto last = static_cast<std::size_t>(end);
    if (last >= shape.outline.size() || last < first) break;
    for (std::size_t i = first; i <= last; ++i) {
      const FT_Vector& a = shape.outline[i];
      const FT_Vector& b = shape.outline[i == last ? first : i + 1];
      const double ay = static_cast<double>(a.y);
      const double by = static_cast<double>(b.y);
      // One end counts and the other does not, so a corner passed on the way up is found once: at
      // y = 10 the edge from 0 to 10 is skipped and the one from 10 to 20 counts. Level edges
      // never match, which keeps by - ay from being zero below.
      if ((ay <= y && y < by) || (by <= y && y < ay)) {
        found.push_back(static_cast<double>(a.x) + (y - ay) * static_cast<double>(b.x - a.x) / (by - ay));
      }
    }
    first = last + 1;
  }
  // Crossings are found in contour order; callers read neighbouring values as the edges of stems,
  // which needs them from left to right.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace velmorant_test
