#include "pictures/metafile/glyph_outlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace {

// The largest distance, in device units, between a curve and the chords that stand for it.
constexpr double flatness = 0.25;
constexpr int max_chords = 64;

struct point_d {
  double x = 0;
  double y = 0;
};

// Font units to device points: the engine's scale, its stretch, and the synthetic slant.
struct glyph_transform {
  double x_scale = 0;
  double y_scale = 0;
  double shear = 0;  // device x per device unit of height above the baseline
  point_d origin;

  point_d map(const FT_Vector& v) const {
    const double up = v.y * y_scale;
    return {origin.x + v.x * x_scale + shear * up, origin.y - up};
  }
};

struct contour_builder {
  const glyph_transform* transform = nullptr;
  std::vector<metafile_contour> contours;
  point_d last;

  void add(point_d p) {
    const platform::point rounded{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    metafile_contour& contour = contours.back();
    if (contour.empty() || contour.back() != rounded) contour.push_back(rounded);
    last = p;
  }
};

// Enough chords that none is further than `flatness` from the curve whose control polygon bends by
// `bend` (the largest second difference of its points).
int chords_for(double bend) {
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (8 * flatness)))), 1, max_chords);
}

double distance(point_d a, point_d b) { return std::hypot(a.x - b.x, a.y - b.y); }

point_d second_difference(point_d a, point_d b, point_d c) { return {a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y}; }

int move_to(const FT_Vector* to, void* user) {
  auto& b = *static_cast<contour_builder*>(user);
  b.contours.emplace_back();
  b.add(b.transform->map(*to));
  return 0;
}

int line_to(const FT_Vector* to, void* user) {
  auto& b = *static_cast<contour_builder*>(user);
  b.add(b.transform->map(*to));
  return 0;
}

int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto& b = *static_cast<contour_builder*>(user);
  const point_d p0 = b.last;
  const point_d p1 = b.transform->map(*control);
  const point_d p2 = b.transform->map(*to);
  const int n = chords_for(distance(second_difference(p0, p1, p2), {}));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1 - t;
    b.add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  return 0;
}

int cubic_to(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto& b = *static_cast<contour_builder*>(user);
  const point_d p0 = b.last;
  const point_d p1 = b.transform->map(*control1);
  const point_d p2 = b.transform->map(*control2);
  const point_d p3 = b.transform->map(*to);
  const double bend = std::max(distance(second_difference(p0, p1, p2), {}), distance(second_difference(p1, p2, p3), {}));
  // A cubic strays up to 3/4 of its control polygon's bend, where a quadratic strays 1/4.
  const int n = chords_for(3 * bend);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1 - t;
    const double a = u * u * u;
    const double c1 = 3 * u * u * t;
    const double c2 = 3 * u * t * t;
    const double d = t * t * t;
    b.add({a * p0.x + c1 * p1.x + c2 * p2.x + d * p3.x, a * p0.y + c1 * p1.y + c2 * p2.y + d * p3.y});
  }
  return 0;
}

}  // namespace

void glyph_outlines::library_deleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }
void glyph_outlines::face_deleter::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }

glyph_outlines::glyph_outlines() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_.reset(library);
}

glyph_outlines::~glyph_outlines() {
  faces_.clear();  // before the library that made them
}

FT_FaceRec_* glyph_outlines::face(const std::string& file, int index) {
  auto [at, added] = faces_.try_emplace({file, index});
  if (added && library_ != nullptr) {
    FT_Face opened = nullptr;
    if (FT_New_Face(library_.get(), file.c_str(), index, &opened) == 0) at->second.reset(opened);
  }
  return at->second.get();
}

std::vector<metafile_contour> glyph_outlines::contours(const platform::glyph_source& source, platform::point origin) {
  FT_Face const f = face(source.file, source.face_index);
  if (f == nullptr || f->units_per_EM == 0 ||
      FT_Load_Glyph(f, source.glyph_index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      f->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return {};
  }
  FT_Outline& outline = f->glyph->outline;
  // The engine's synthetic bold: the outline widened by 1/24 em, as the screen's renderer does.
  if (source.synthetic_bold) FT_Outline_Embolden(&outline, f->units_per_EM / 24);
  glyph_transform transform;
  transform.x_scale = source.x_pixels / f->units_per_EM;
  transform.y_scale = source.y_pixels / f->units_per_EM;
  transform.shear = source.synthetic_oblique ? platform::synthetic_oblique_shear : 0.0;
  transform.origin = {static_cast<double>(origin.x), static_cast<double>(origin.y)};
  contour_builder builder;
  builder.transform = &transform;
  const FT_Outline_Funcs walk{move_to, line_to, conic_to, cubic_to, 0, 0};
  if (FT_Outline_Decompose(&outline, &walk, &builder) != 0) return {};
  std::erase_if(builder.contours, [](const metafile_contour& c) { return c.size() < 3; });
  return std::move(builder.contours);
}
