// font_sheet: draws every glyph of the generated equation fonts on one PNG sheet per font, with its code and
// the TeX names of the symbols that use it, so that a reviewer can see at a glance that each name shows its
// symbol.
//
// Usage: font_sheet FONT_DIR OUTPUT_DIR [FAMILY...]
// FONT_DIR holds the generated fonts with their glyph_map.tsv and families.tsv; without FAMILY arguments a
// sheet is drawn for every family whose glyphs are its own (the other families repeat those glyph sets).

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "font_tables/font_tables.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

// Turns a FreeType outline (font units, y up) into a Cairo path (pixels, y down) at the given scale.
struct path_builder {
  // The origin (x0, y0) is the pixel where font point (0, 0) lands. last_x and last_y hold the end
  // of the previous segment in pixels, which conic_to needs as its start point.
  cairo_t* cr;
  double scale;
  double x0;
  double y0;
  double last_x = 0;
  double last_y = 0;

  // The y axis is flipped by subtracting: with y0 = 100 and scale 0.07, a point 1000 units up
  // lands at y = 30.
  void to_device(const FT_Vector* v, double& x, double& y) const {
    x = x0 + static_cast<double>(v->x) * scale;
    y = y0 - static_cast<double>(v->y) * scale;
  }
};

// FreeType calls this at the start of each contour. The callbacks return 0 to let the
// decomposition go on; any other value would stop it.
int move_to(const FT_Vector* to, void* user) {
  auto* b = static_cast<path_builder*>(user);
  b->to_device(to, b->last_x, b->last_y);
  cairo_move_to(b->cr, b->last_x, b->last_y);
  return 0;
}

int line_to(const FT_Vector* to, void* user) {
  auto* b = static_cast<path_builder*>(user);
  b->to_device(to, b->last_x, b->last_y);
  cairo_line_to(b->cr, b->last_x, b->last_y);
  return 0;
}

// Cairo has no quadratic curve, so the segment is raised to a cubic whose control points lie two
// thirds of the way from each end to the quadratic one. On one axis, start 0, control 3 and end 6
// give controls 2 and 4.
int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* b = static_cast<path_builder*>(user);
  double cx = 0;
  double cy = 0;
  double x = 0;
  double y = 0;
  b->to_device(control, cx, cy);
  b->to_device(to, x, y);
  cairo_curve_to(b->cr, b->last_x + 2.0 / 3.0 * (cx - b->last_x), b->last_y + 2.0 / 3.0 * (cy - b->last_y),
                 x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x, y);
  // Updated only after the curve is added, since the formula above still reads the old end point.
  b->last_x = x;
  b->last_y = y;
  return 0;
}

int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* b = static_cast<path_builder*>(user);
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  b->to_device(c1, x1, y1);
  b->to_device(c2, x2, y2);
  // The end may go straight into last_x and last_y here, because cairo starts the curve from its
  // own current point.
  b->to_device(to, b->last_x, b->last_y);
  cairo_curve_to(b->cr, x1, y1, x2, y2, b->last_x, b->last_y);
  return 0;
}

constexpr int cell_width = 170;
constexpr int cell_height = 150;
constexpr int columns = 8;
constexpr int label_height = 34;
constexpr double natural_scale = 0.07;  // pixels per font unit: 70 px to the em

void draw_label(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Draws one glyph in its cell: baseline in red, advance in blue, the outline shrunk when it would not fit.
void draw_cell(cairo_t* cr, FT_Face face, const font_tables::glyph_entry& row, int column, int line) {
  const double left = column * cell_width;
  const double top = line * cell_height;
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  // The half pixel puts the one-pixel line on pixel centres, so it stays sharp instead of
  // spreading over two pixels.
  cairo_rectangle(cr, left + 0.5, top + 0.5, cell_width - 1, cell_height - 1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  char code[16];
  std::snprintf(code, sizeof code, "0x%02X", row.code);
  cairo_set_source_rgb(cr, 0, 0, 0);
  draw_label(cr, left + 4, top + 12, code, 10);
  // Longer lists are cut to 29 characters plus "~", so at most 30 are drawn.
  const std::string names = row.names.size() > 30 ? row.names.substr(0, 29) + "~" : row.names;
  draw_label(cr, left + 4, top + 25, names, 9);

  const FT_UInt index = FT_Get_Char_Index(face, row.code);
  // Index 0 means the font has no glyph for the code. FT_LOAD_NO_SCALE keeps the outline, box and
  // advance in font units, which the scale below expects.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    draw_label(cr, left + 40, top + 90, "MISSING", 14);
    return;
  }
  // The control box also encloses off-curve points, so it may be larger than the ink but never
  // cuts it.
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  const double advance = static_cast<double>(face->glyph->advance.x);
  // The width covers the origin and the advance as well as the outline, so the blue mark fits in
  // the cell too.
  const double extent_x = std::max<double>(advance, static_cast<double>(box.xMax)) -
                          std::min<double>(0, static_cast<double>(box.xMin));
  // Counting at least -300 to 1000 keeps ordinary glyphs at one common size and baseline.
  const double extent_y = std::max<double>(1000, static_cast<double>(box.yMax)) -
                          std::min<double>(-300, static_cast<double>(box.yMin));
  const double room_x = cell_width - 20;
  const double room_y = cell_height - label_height - 8;
  // The room is 150 by 108 pixels. A normal height of 1300 units would allow 0.083, so 0.07 wins;
  // a glyph 3000 units wide gets 150 / 3000 = 0.05. The lower bound of 1 avoids division by zero.
  const double scale = std::min({natural_scale, room_x / std::max(extent_x, 1.0), room_y / std::max(extent_y, 1.0)});
  // Ink left of the origin pushes the origin right: xMin = -100 at 0.07 moves it 7 pixels, so the
  // box starts 10 pixels inside the cell.
  const double origin_x = left + 10 - std::min<double>(0, static_cast<double>(box.xMin)) * scale;
  const double origin_y = top + label_height + 4 + std::max<double>(1000, static_cast<double>(box.yMax)) * scale;

  cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
  cairo_move_to(cr, left + 2, origin_y + 0.5);
  cairo_line_to(cr, left + cell_width - 2, origin_y + 0.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.2, 0.3, 0.9);
  cairo_move_to(cr, origin_x + advance * scale + 0.5, origin_y - 8);
  cairo_line_to(cr, origin_x + advance * scale + 0.5, origin_y + 8);
  cairo_stroke(cr);
  // Marks a glyph not drawn at the common size: scale 0.05 shows as "x0.71".
  if (scale < natural_scale) {
    char shrunk[16];
    std::snprintf(shrunk, sizeof shrunk, "x%.2f", scale / natural_scale);
    draw_label(cr, left + cell_width - 40, top + 12, shrunk, 9);
  }

  path_builder builder{cr, scale, origin_x, origin_y};
  // The two zeros are FreeType's shift and delta, so coordinates arrive unchanged.
  const FT_Outline_Funcs funcs{move_to, line_to, conic_to, cubic_to, 0, 0};
  // Drops any current point left by label text, so the path holds the outline alone.
  cairo_new_path(cr);
  FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder);
  // With the winding rule, overlapping contours of the same direction stay filled; an even-odd
  // fill would punch holes where they cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_fill(cr);
  // Tells an intended empty cell from one whose ink is lost.
  if (row.blank) {
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    draw_label(cr, left + 40, top + 90, "(blank)", 12);
  }
}

// Draws one font file as a grid of cells in the order of rows. Answers false, after a message,
// when the font cannot be opened or the PNG cannot be written.
bool draw_sheet(FT_Library library, const std::filesystem::path& font_file, const std::vector<font_tables::glyph_entry>& rows,
                const std::filesystem::path& png) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "font_sheet: cannot open %s\n", font_file.c_str());
    return false;
  }
  // Rounds up so that a part-filled last line gets its space: 17 rows give 24 / 8 = 3 lines.
  const int lines = static_cast<int>((rows.size() + columns - 1) / columns);
  const int title = 30;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell_width,
                                                        lines * cell_height + title);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  draw_label(cr, 8, 20, font_file.filename().string() + "  (" + face->family_name + " / " + face->style_name + ")", 14);
  // Moves the origin below the title, so draw_cell can count its lines from zero.
  cairo_translate(cr, 0, title);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    draw_cell(cr, face, rows[i], static_cast<int>(i % columns), static_cast<int>(i / columns));
  }
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  FT_Done_Face(face);
  if (!written) {
    std::fprintf(stderr, "font_sheet: cannot write %s\n", png.c_str());
  }
  return written;
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when the tables or FreeType are unavailable or a sheet failed,
// 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: font_sheet FONT_DIR OUTPUT_DIR [FAMILY...]\n");
    return 2;
  }
  const std::filesystem::path font_dir = argv[1];
  const std::filesystem::path out_dir = argv[2];
  const std::span<char*> wanted(argv + 3, static_cast<std::size_t>(argc - 3));
  const auto glyphs = font_tables::read_glyph_map(font_dir / "glyph_map.tsv");
  const auto families = font_tables::read_families(font_dir / "families.tsv");
  if (glyphs.empty() || families.empty()) {
    std::fprintf(stderr, "font_sheet: no glyph_map.tsv or families.tsv in %s\n", font_dir.c_str());
    return 1;
  }
  std::error_code error;
  // The error_code form does not throw; a folder that could not be made shows up as a failed PNG
  // write.
  std::filesystem::create_directories(out_dir, error);

  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "font_sheet: FreeType does not start\n");
    return 1;
  }
  bool ok = true;
  for (const auto& family : families) {
    const bool chosen = wanted.empty() ? family.family == family.glyphs
                                       : std::any_of(wanted.begin(), wanted.end(),
                                                     [&](const char* name) { return family.family == name; });
    if (!chosen) {
      continue;
    }
    std::vector<font_tables::glyph_entry> rows;
    // Rows are matched by glyph set rather than family name, so a family that repeats another's
    // glyphs can be drawn when named.
    std::copy_if(glyphs.begin(), glyphs.end(), std::back_inserter(rows),
                 [&](const font_tables::glyph_entry& row) { return row.face == family.glyphs; });
    std::sort(rows.begin(), rows.end(),
              [](const font_tables::glyph_entry& a, const font_tables::glyph_entry& b) { return a.code < b.code; });
    for (const auto& style : family.styles) {
      const std::filesystem::path font_file = font_dir / font_tables::font_file_name(family.family, style);
      // draw_sheet stands left of && so that it still runs after an earlier failure; one bad font
      // does not stop the other sheets.
      ok = draw_sheet(library, font_file, rows, out_dir / font_file.stem().replace_extension(".png")) && ok;
    }
  }
  FT_Done_FreeType(library);
  // Release the caches behind the label font so that leak checkers see only real leaks.
  cairo_debug_reset_static_data();
  FcFini();
  return ok ? 0 : 1;
}
