/*
 * Draws lines, shapes, glyphs and image copies into a Cairo image in memory. Shape methods trace a
 * path into the shared context and then fill or stroke it, which uses the path up; a shape with
 * both is traced twice, since its outline may need a half-pixel shift that its fill must not have.
 * Glyphs are located by the font engine and drawn with faces cached per thread. Inverting and
 * reading pixels go straight to the image memory, so they flush Cairo's drawing first. Context
 * settings outlast a call unless they are saved and restored.
 */
#include "platform/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// Cairo font-quality code that asks for glyphs without anti-aliasing.
constexpr int non_antialiased_quality = 3;

void set_colour(cairo_t* cr, color c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// Odd-width lines sit on pixel centres so that they cover whole pixels.
double stroke_offset(const pen& p) { return std::max(1, p.width) % 2 == 1 ? 0.5 : 0.0; }

void trace_points(cairo_t* cr, std::span<const point> points, double offset) {
  bool first = true;
  for (const point q : points) {
    if (first) {
      cairo_move_to(cr, q.x + offset, q.y + offset);
      first = false;
    } else {
      cairo_line_to(cr, q.x + offset, q.y + offset);
    }
  }
}

// The arc of the ellipse in `bounds`, counter-clockwise on the screen (or clockwise) from the
// ray through `start` to the ray through `end`; a whole ellipse when both rays coincide.
void trace_arc(cairo_t* cr, const rect& bounds, point start, point end, double offset, bool clockwise = false) {
  const double rx = (bounds.right - bounds.left) / 2.0;
  const double ry = (bounds.bottom - bounds.top) / 2.0;
  // A flat ellipse adds nothing to the path; it would also divide by zero below.
  if (rx == 0.0 || ry == 0.0) {
    return;
  }
  const double cx = (bounds.left + bounds.right) / 2.0;
  const double cy = (bounds.top + bounds.bottom) / 2.0;
  // Dividing by the radii maps the ellipse to a unit circle, where the ray's angle is the one
  // Cairo needs. For bounds 0, 0, 20, 10 the centre is (10, 5): a start at (20, 5) gives 0 and an
  // end at (10, 0) gives -pi/2, a quarter turn upwards on the screen.
  const double from = std::atan2((start.y - cy) / ry, (start.x - cx) / rx);
  double to = std::atan2((end.y - cy) / ry, (end.x - cx) / rx);
  // Equal angles would make an arc of no length, so the end moves a full turn in the drawing
  // direction.
  if (to == from) {
    to += clockwise ? 2 * std::numbers::pi : -2 * std::numbers::pi;
  }
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_translate(cr, cx + offset, cy + offset);
  cairo_scale(cr, std::abs(rx), std::abs(ry));
  // With y growing downwards, rising angles run clockwise on the screen, which is the way
  // cairo_arc goes; cairo_arc_negative goes the other way.
  if (clockwise) {
    cairo_arc(cr, 0, 0, 1, from, to);
  } else {
    cairo_arc_negative(cr, 0, 0, 1, from, to);
  }
  // The points already traced keep their place when the matrix returns. Stroking under the scaled
  // matrix would stretch the pen with the ellipse.
  cairo_set_matrix(cr, &saved);
}

void trace_path(cairo_t* cr, const canvas_path& path, double offset) {
  for (const canvas_path::element& e : path.elements()) {
    switch (e.kind) {
      case canvas_path::verb::move_to:
        cairo_move_to(cr, e.to.x + offset, e.to.y + offset);
        break;
      case canvas_path::verb::line_to:
        cairo_line_to(cr, e.to.x + offset, e.to.y + offset);
        break;
      case canvas_path::verb::arc_to:
        // Cairo joins the current point, if there is one, to the start of the arc with a straight
        // line.
        trace_arc(cr, e.curve.bounds, e.curve.start, e.curve.end, offset);
        break;
      case canvas_path::verb::close:
        cairo_close_path(cr);
        break;
    }
  }
}

void trace_ellipse(cairo_t* cr, const rect& bounds, double offset) {
  // Giving the same point as start and end asks trace_arc for the whole ellipse. Rounding in the
  // halved height does no harm, as both rays stay equal.
  const point right_middle{bounds.right, (bounds.top + bounds.bottom) / 2};
  // Without a new subpath, Cairo would draw a line from an earlier current point to the ellipse.
  cairo_new_sub_path(cr);
  trace_arc(cr, bounds, right_middle, right_middle, offset);
  cairo_close_path(cr);
}

// The outline runs clockwise on the screen: top edge, right edge, bottom edge, left edge.
void trace_round_rect(cairo_t* cr, const rect& b, int corner_width, int corner_height, double offset) {
  // The corner sizes are full diameters, cut to the size of the box: a corner width of 16 in a box
  // 10 wide becomes 10. The bounds must not have a negative width or height, because std::clamp
  // needs its lower limit at or below the upper one.
  const int w = std::clamp(corner_width, 0, b.width());
  const int h = std::clamp(corner_height, 0, b.height());
  const double o = offset;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, b.left + w / 2.0 + o, b.top + o);
  cairo_line_to(cr, b.right - w / 2.0 + o, b.top + o);
  // Each corner is a quarter of an ellipse of w by h. For a box 0, 0, 100, 50 with corners of 20
  // by 10, the top edge ends at x 90 and this arc runs in 80, 0, 100, 10 from (90, 0) to (100, 5).
  // With a zero corner size the arcs add nothing and the edges meet in square corners.
  trace_arc(cr, {b.right - w, b.top, b.right, b.top + h}, {b.right - w / 2, b.top}, {b.right, b.top + h / 2}, o, true);
  cairo_line_to(cr, b.right + o, b.bottom - h / 2.0 + o);
  trace_arc(cr, {b.right - w, b.bottom - h, b.right, b.bottom}, {b.right, b.bottom - h / 2}, {b.right - w / 2, b.bottom},
            o, true);
  cairo_line_to(cr, b.left + w / 2.0 + o, b.bottom + o);
  trace_arc(cr, {b.left, b.bottom - h, b.left + w, b.bottom}, {b.left + w / 2, b.bottom}, {b.left, b.bottom - h / 2}, o,
            true);
  cairo_line_to(cr, b.left + o, b.top + h / 2.0 + o);
  trace_arc(cr, {b.left, b.top, b.left + w, b.top + h}, {b.left, b.top + h / 2}, {b.left + w / 2, b.top}, o, true);
  cairo_close_path(cr);
}

struct face_deleter {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};

// The Cairo face of a font file, made once per thread: Cairo resolves a face's pattern through
// fontconfig and caches its sized fonts and rendered glyphs by face, so a face made per glyph
// would pay for both on every glyph. Null when Cairo cannot make it.
cairo_font_face_t* font_face_for(const glyph_source& source) {
  using face_key = std::tuple<std::string, int, bool>;
  thread_local std::map<face_key, std::unique_ptr<cairo_font_face_t, face_deleter>> faces;
  // The map owns the faces until the thread ends, so callers must not destroy them. An entry left
  // null stays too, and is not tried again on this thread.
  auto [at, added] = faces.try_emplace(face_key(source.file, source.face_index, source.synthetic_bold));
  if (added) {
    FcPattern* const pattern = FcPatternCreate();
    if (pattern != nullptr) {
      FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(source.file.c_str()));
      FcPatternAddInteger(pattern, FC_INDEX, source.face_index);
      FcPatternAddBool(pattern, FC_EMBOLDEN, source.synthetic_bold ? FcTrue : FcFalse);
      at->second.reset(cairo_ft_font_face_create_for_pattern(pattern));
      // Cairo keeps its own copy of the pattern, so this one can go at once.
      FcPatternDestroy(pattern);
    }
  }
  return at->second.get();
}

// The caller owns the options and must destroy them.
cairo_font_options_t* glyph_options(cairo_antialias_t antialias) {
  cairo_font_options_t* const options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(options, antialias);
  return options;
}

}  // namespace

cairo_canvas::cairo_canvas(int width, int height, freetype_font_engine& fonts) : fonts_(fonts) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(0, width), std::max(0, height));
  context_ = cairo_create(surface_);
  // Cairo answers a failed creation with an object in an error state, not with null, so later
  // calls on it do nothing. The size then stays 0, which makes pixel reads and rectangle fills
  // stop early.
  if (cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
  }
  // Under the even-odd rule an area enclosed twice is left unfilled, so a shape inside another in
  // one path cuts a hole.
  cairo_set_fill_rule(context_, CAIRO_FILL_RULE_EVEN_ODD);
  // A new Cairo image starts out black; this makes it white.
  fill_rect({0, 0, width_, height_}, {255, 255, 255});
  smooth_glyphs_ = glyph_options(CAIRO_ANTIALIAS_DEFAULT);
  sharp_glyphs_ = glyph_options(CAIRO_ANTIALIAS_NONE);
}

cairo_canvas::~cairo_canvas() {
  cairo_font_options_destroy(smooth_glyphs_);
  cairo_font_options_destroy(sharp_glyphs_);
  cairo_destroy(context_);
  cairo_surface_destroy(surface_);
}

std::optional<color> cairo_canvas::pixel(point p) const {
  if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) {
    return std::nullopt;
  }
  // Cairo may hold drawing back, and the flush brings it into the memory read here.
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) + p.y * cairo_image_surface_get_stride(surface_);
  std::uint32_t value = 0;
  std::copy_n(row + 4 * p.x, 4, reinterpret_cast<unsigned char*>(&value));
  // The casts keep the low byte of each shift: 0x00123456 gives red 0x12, green 0x34 and blue
  // 0x56.
  return color{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

const unsigned char* cairo_canvas::pixels() const {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int cairo_canvas::stride() const { return cairo_image_surface_get_stride(surface_); }

void cairo_canvas::copy_from(const image_canvas& image, const rect& source_area, point destination) {
  const auto* const cairo_source = dynamic_cast<const cairo_canvas*>(&image);
  // An image of another canvas class copies nothing.
  if (cairo_source == nullptr || source_area.is_empty()) {
    return;
  }
  const cairo_canvas& source = *cairo_source;
  cairo_surface_t* from = source.surface_;
  cairo_surface_t* snapshot = nullptr;
  // A canvas copied onto itself is read from a snapshot, so that overlapping areas do not read
  // pixels already overwritten.
  if (&source == this) {
    snapshot = cairo_surface_create_similar_image(surface_, CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* copy = cairo_create(snapshot);
    cairo_set_source_surface(copy, surface_, 0, 0);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    from = snapshot;
  }
  // Outside the source image Cairo reads transparent pixels, which the SOURCE operator would write
  // over the destination, so the copy is cut to the image. The offset stays tied to the uncut
  // area: with a left edge of -5 and a destination x of 10, pixel 0 lands at 15.
  const rect visible{std::max(source_area.left, 0), std::max(source_area.top, 0),
                     std::min(source_area.right, source.width_), std::min(source_area.bottom, source.height_)};
  if (!visible.is_empty()) {
    cairo_save(context_);
    cairo_set_operator(context_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(context_, from, destination.x - source_area.left, destination.y - source_area.top);
    cairo_rectangle(context_, destination.x + (visible.left - source_area.left),
                    destination.y + (visible.top - source_area.top), visible.width(), visible.height());
    cairo_fill(context_);
    cairo_restore(context_);
  }
  if (snapshot != nullptr) {
    cairo_surface_destroy(snapshot);
  }
}

void cairo_canvas::stroke(const pen& p) {
  set_colour(context_, p.colour);
  const double width = std::max(1, p.width);
  cairo_set_line_width(context_, width);
  cairo_set_line_cap(context_, p.width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(context_, p.width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  // A display's one-pixel pen draws no spikes at sharp corners: only right angles and wider
  // keep their mitred corner.
  cairo_set_miter_limit(context_, 1.5);
  // One-pixel lines are drawn whole pixels at a time, as a display draws them.
  cairo_set_antialias(context_, p.width > 1 ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  if (p.style == pen_style::dotted) {
    // Dash and gap are each one pen width long.
    const double dots[] = {width, width};
    cairo_set_dash(context_, dots, 2, 0);
  } else {
    cairo_set_dash(context_, nullptr, 0, 0);
  }
  cairo_stroke(context_);
  // The setting stays in the context, and a fill or later shape would otherwise lose its
  // smoothing.
  cairo_set_antialias(context_, CAIRO_ANTIALIAS_DEFAULT);
}

void cairo_canvas::fill(const brush& b) {
  if (b.hollow) {
    // The path has to be dropped even when nothing is painted, or the outline traced next would be
    // added to it.
    cairo_new_path(context_);
    return;
  }
  set_colour(context_, b.colour);
  cairo_fill(context_);
}

void cairo_canvas::draw_line(const pen& p, point from, point to) {
  const point both[] = {from, to};
  draw_polyline(p, both);
}

void cairo_canvas::draw_polyline(const pen& p, std::span<const point> points) {
  trace_points(context_, points, stroke_offset(p));
  stroke(p);
}

void cairo_canvas::draw_polygon(const pen& p, const brush& b, std::span<const point> points) {
  if (points.empty()) {
    return;
  }
  // Cairo's fill uses up the path, so the outline is traced again below with its own offset.
  trace_points(context_, points, 0);
  cairo_close_path(context_);
  fill(b);
  trace_points(context_, points, stroke_offset(p));
  cairo_close_path(context_);
  stroke(p);
}

void cairo_canvas::fill_path(const brush& b, const canvas_path& path) {
  trace_path(context_, path, 0);
  fill(b);
}

void cairo_canvas::stroke_path(const pen& p, const canvas_path& path) {
  trace_path(context_, path, stroke_offset(p));
  stroke(p);
}

void cairo_canvas::stroke_and_fill_path(const pen& p, const brush& b, const canvas_path& path) {
  fill_path(b, path);
  stroke_path(p, path);
}

void cairo_canvas::draw_ellipse(const pen& p, const brush& b, const rect& bounds) {
  trace_ellipse(context_, bounds, 0);
  fill(b);
  trace_ellipse(context_, bounds, stroke_offset(p));
  stroke(p);
}

void cairo_canvas::draw_round_rect(const pen& p, const brush& b, const rect& bounds, int corner_width,
                                   int corner_height) {
  trace_round_rect(context_, bounds, corner_width, corner_height, 0);
  fill(b);
  trace_round_rect(context_, bounds, corner_width, corner_height, stroke_offset(p));
  stroke(p);
}

void cairo_canvas::draw_arc(const pen& p, const rect& bounds, point start, point end) {
  // Starting from an empty path keeps Cairo from joining an older current point to the arc.
  cairo_new_path(context_);
  trace_arc(context_, bounds, start, end, stroke_offset(p));
  stroke(p);
}

void cairo_canvas::fill_rect(const rect& area, color c) {
  if (area.is_empty()) {
    return;
  }
  cairo_rectangle(context_, area.left, area.top, area.width(), area.height());
  fill(brush::solid(c));
}

void cairo_canvas::fill_region(const canvas_region& region, color c) {
  for (const rect& part : region.parts()) {
    fill_rect(part, c);
  }
}

// The difference with white, each colour byte x turned into 255 - x, written as Cairo writes it.
// On the pixels: Cairo composites a difference through its general path, about 140,000
// instructions for a caret of 2 by 31 pixels.
void cairo_canvas::invert_rect(const rect& area) {
  // The loop writes to memory directly, without Cairo's clipping, so the area must be cut to the
  // image first.
  const rect inside{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width_),
                    std::min(area.bottom, height_)};
  if (inside.is_empty()) {
    return;
  }
  cairo_surface_flush(surface_);
  unsigned char* const data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = inside.top; y < inside.bottom; ++y) {
    unsigned char* const row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = inside.left; x < inside.right; ++x) {
      std::uint32_t value = 0;
      std::memcpy(&value, row + 4 * x, 4);
      // The mask clears the unused top byte: 0x00FF8000 becomes 0x00007FFF.
      value = ~value & 0x00FFFFFFu;
      std::memcpy(row + 4 * x, &value, 4);
    }
  }
  // Cairo has to be told about pixels changed behind its back, or it may go on using what it held
  // before.
  cairo_surface_mark_dirty_rectangle(surface_, inside.left, inside.top, inside.width(), inside.height());
}

// Inverting a pixel twice restores it, so the result depends on parts that do not overlap.
void cairo_canvas::invert_region(const canvas_region& region) {
  for (const rect& part : region.parts()) {
    invert_rect(part);
  }
}

void cairo_canvas::draw_glyph(const font_description& font, char32_t code, point origin, color c) {
  const std::optional<glyph_source> source = fonts_.locate_glyph(font, code);
  if (!source) {
    return;
  }
  cairo_font_face_t* const face = font_face_for(*source);
  if (face == nullptr) {
    return;
  }
  cairo_save(context_);
  cairo_set_font_face(context_, face);
  cairo_matrix_t scale;
  // Cairo's glyph space has y growing downwards, so a negative factor moves points above the
  // baseline to the right. With a shear of 0.2 and 20 pixels the factor is -4, and a point at y
  // -0.5 moves 2 pixels right.
  const double shear = source->synthetic_oblique ? -synthetic_oblique_shear * source->y_pixels : 0.0;
  cairo_matrix_init(&scale, source->x_pixels, 0, shear, source->y_pixels, 0, 0);
  cairo_set_font_matrix(context_, &scale);
  cairo_set_font_options(context_, font.quality == non_antialiased_quality ? sharp_glyphs_ : smooth_glyphs_);
  set_colour(context_, c);
  // The origin is the glyph's reference point on the baseline, not the corner of its box.
  const cairo_glyph_t glyph{source->glyph_index, static_cast<double>(origin.x), static_cast<double>(origin.y)};
  cairo_show_glyphs(context_, &glyph, 1);
  cairo_restore(context_);
}

}  // namespace platform
