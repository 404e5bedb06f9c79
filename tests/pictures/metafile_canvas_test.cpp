/*
 * Draws on a metafile_canvas and inspects the shapes it records instead of any pixels. Plain
 * figures are compared exactly, contour by contour with their pen and fill; curves are tested by
 * the distance of their points from the true curve. Glyph outlines are held against the metrics of
 * the same font engine that the canvas was built on. Shapes are appended in drawing order, so the
 * tests pick them by index.
 */
#include "pictures/metafile/metafile_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/freetype_font_engine.h"

namespace {

constexpr platform::color red{255, 0, 0};
constexpr platform::color blue{0, 0, 255};
const platform::pen hairline{platform::pen_style::solid, 0, blue};
const platform::pen wide{platform::pen_style::solid, 32, red};

struct bounds {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

bounds bounds_of(const std::vector<metafile_contour>& contours) {
  // Inside out at first, so that any point replaces all four sides; the zeros of the struct's
  // defaults would pull the box towards the origin.
  bounds b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const metafile_contour& contour : contours) {
    for (const platform::point p : contour) {
      b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    }
  }
  return b;
}

// Twice the signed area of a contour, positive for a clockwise one on the screen.
double signed_area(const metafile_contour& c) {
  // The shoelace sum. The square (0,0), (10,0), (10,10), (0,10) gives 0 + 100 + 100 + 0 = 200,
  // twice its area of 100; the opposite order gives -200.
  double sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const platform::point a = c[i];
    // The remainder joins the last point to the first, so the contour need not repeat its start.
    const platform::point b = c[(i + 1) % c.size()];
    // The products are taken in double, since glyph coordinates in the thousands could make the
    // sum too large for an int.
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum;
}

class MetafileCanvas : public testing::Test {
 protected:
  // The canvas is built from the engine, so fonts has to stay the first member.
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  metafile_canvas canvas{fonts};
};

TEST_F(MetafileCanvas, ShapesKeepTheirContoursPenAndFill) {
  platform::canvas_path two_squares;
  // Each figure has three points and then close(). A stroke is therefore expected to add a fourth
  // point back at (0,0), while a fill lists the three alone because its shape is marked closed.
  for (const int size : {100, 50}) {
    two_squares.move_to({0, 0});
    two_squares.line_to({size, 0});
    two_squares.line_to({size, size});
    two_squares.close();
  }
  const platform::point triangle[] = {{0, 0}, {60, 0}, {30, 40}};
  // One drawing call and the shapes it must leave. The lambdas that capture do so by reference, so
  // the path and the triangle have to outlive the table.
  struct row {
    std::string what;
    std::function<void(metafile_canvas&)> draw;
    std::vector<metafile_shape> shapes;
  };
  const std::vector<row> rows = {
      {"a filled rectangle has no outline",
       [](metafile_canvas& c) { c.fill_rect({1, 2, 5, 7}, red); },
       {{{{{1, 2}, {5, 2}, {5, 7}, {1, 7}}}, true, std::nullopt, red}}},
      {"a polygon with a hollow brush is its outline",
       [&](metafile_canvas& c) { c.draw_polygon(wide, platform::brush::none(), triangle); },
       {{{{{0, 0}, {60, 0}, {30, 40}}}, true, wide, std::nullopt}}},
      {"a filled polygon keeps its hairline",
       [&](metafile_canvas& c) { c.draw_polygon(hairline, platform::brush::solid(red), triangle); },
       {{{{{0, 0}, {60, 0}, {30, 40}}}, true, hairline, red}}},
      {"a line", [](metafile_canvas& c) { c.draw_line(wide, {0, 0}, {10, 0}); },
       {{{{{0, 0}, {10, 0}}}, false, wide, std::nullopt}}},
      {"a line to its own start still marks the point",
       [](metafile_canvas& c) { c.draw_line(wide, {3, 3}, {3, 3}); },
       {{{{{3, 3}, {3, 3}}}, false, wide, std::nullopt}}},
      {"a closed path stroked returns to its start",
       [&](metafile_canvas& c) { c.stroke_path(hairline, two_squares); },
       {{{{{0, 0}, {100, 0}, {100, 100}, {0, 0}}, {{0, 0}, {50, 0}, {50, 50}, {0, 0}}}, false, hairline, std::nullopt}}},
      {"the figures of a filled path fill together",
       [&](metafile_canvas& c) { c.fill_path(platform::brush::solid(blue), two_squares); },
       {{{{{0, 0}, {100, 0}, {100, 100}}, {{0, 0}, {50, 0}, {50, 50}}}, true, std::nullopt, blue}}},
      {"a hollow stroke-and-fill is a stroke",
       [&](metafile_canvas& c) { c.stroke_and_fill_path(wide, platform::brush::none(), two_squares); },
       {{{{{0, 0}, {100, 0}, {100, 100}, {0, 0}}, {{0, 0}, {50, 0}, {50, 50}, {0, 0}}}, false, wide, std::nullopt}}},
      {"nothing for empty areas, hollow fills and inversions",
       [&](metafile_canvas& c) {
         // Left and right are both 5: the rectangle is 4 high but has no width, so it covers
         // nothing.
         c.fill_rect({5, 5, 5, 9}, red);
         c.fill_path(platform::brush::none(), two_squares);
         c.invert_rect({0, 0, 10, 10});
       },
       {}},
  };
  for (const row& r : rows) {
    // Shapes pile up on a canvas, so each row draws on a new one; on the fixture's canvas a row
    // would also see those of the rows before it.
    metafile_canvas fresh(fonts);
    r.draw(fresh);
    EXPECT_EQ(fresh.shapes(), r.shapes) << r.what;
  }
}

TEST_F(MetafileCanvas, EllipsesAndArcsAreChordsOnTheirCurves) {
  canvas.draw_ellipse(hairline, platform::brush::solid(red), {0, 0, 2000, 1000});
  // The two points after the box are where the arc starts and ends.
  canvas.draw_arc(wide, {0, 0, 1000, 1000}, {1000, 500}, {500, 0});
  canvas.draw_round_rect(hairline, platform::brush::none(), {0, 0, 400, 200}, 100, 100);
  ASSERT_EQ(canvas.shapes().size(), 3u);

  const metafile_shape& ellipse = canvas.shapes()[0];
  ASSERT_EQ(ellipse.contours.size(), 1u);
  EXPECT_GT(ellipse.contours[0].size(), 32u);
  for (const platform::point p : ellipse.contours[0]) {
    // Scaled by its half axes, the ellipse about (1000, 500) becomes a circle of radius 1: the
    // point (2000, 500) gives hypot(1, 0) = 1. The tolerance of 0.002 is 2 units across or 1 unit
    // down, enough for rounding to whole units.
    const double radius = std::hypot((p.x - 1000) / 1000.0, (p.y - 500) / 500.0);
    EXPECT_NEAR(radius, 1.0, 0.002) << p.x << ',' << p.y;
  }
  const bounds e = bounds_of(ellipse.contours);
  EXPECT_EQ(e.left, 0);
  EXPECT_EQ(e.top, 0);
  EXPECT_EQ(e.right, 2000);
  EXPECT_EQ(e.bottom, 1000);

  // Counter-clockwise on the screen from the right to the top: the upper right quarter only.
  const metafile_shape& arc = canvas.shapes()[1];
  EXPECT_FALSE(arc.closed);
  ASSERT_EQ(arc.contours.size(), 1u);
  EXPECT_EQ(arc.contours[0].front(), (platform::point{1000, 500}));
  EXPECT_EQ(arc.contours[0].back(), (platform::point{500, 0}));
  for (const platform::point p : arc.contours[0]) {
    // An arc drawn the other way round would have the same two ends but pass through the other
    // three quarters, where x falls below 500 or y rises above it.
    EXPECT_GE(p.x, 500);
    EXPECT_LE(p.y, 500);
  }

  const metafile_shape& round = canvas.shapes()[2];
  const bounds r = bounds_of(round.contours);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 200);
  // The corners are cut: no point near a corner of the bounds.
  for (const platform::point p : round.contours[0]) EXPECT_GT(std::hypot(p.x - 400.0, p.y - 200.0), 10.0);
}

TEST_F(MetafileCanvas, AGlyphIsItsFilledOutlineAtItsPenPosition) {
  platform::font_description font;
  font.face = "Times New Roman";
  font.em_pixels = 3200;
  const platform::point origin{1000, 5000};
  canvas.draw_glyph(font, 'o', origin, red);
  ASSERT_EQ(canvas.shapes().size(), 1u);
  const metafile_shape& glyph = canvas.shapes()[0];
  EXPECT_EQ(glyph.fill, red);
  EXPECT_FALSE(glyph.pen.has_value());
  // The ring and its hole wind opposite ways, so that the winding rule leaves the hole empty.
  ASSERT_EQ(glyph.contours.size(), 2u);
  // A negative product means opposite signs, whichever of the two contours comes first.
  EXPECT_LT(signed_area(glyph.contours[0]) * signed_area(glyph.contours[1]), 0);

  const std::optional<platform::glyph_metrics> metrics = fonts.glyph(font, 'o');
  ASSERT_TRUE(metrics.has_value());
  const bounds b = bounds_of(glyph.contours);
  // The engine's metrics are hinted to whole pixels; the outline is not.
  const int tolerance = font.em_pixels / 100;
  // Metrics are relative to the pen: origin_x counts to the right and is added, origin_y counts
  // upwards from the baseline and is subtracted, as y grows downwards here.
  EXPECT_NEAR(b.left, origin.x + metrics->origin_x, tolerance);
  EXPECT_NEAR(b.top, origin.y - metrics->origin_y, tolerance);
  EXPECT_NEAR(b.right - b.left, metrics->black_box_x, tolerance);
  EXPECT_NEAR(b.bottom - b.top, metrics->black_box_y, tolerance);
}

TEST_F(MetafileCanvas, AStretchedFontWidensItsGlyphs) {
  platform::font_description font;
  font.face = "Times New Roman";
  font.em_pixels = 3200;
  canvas.draw_glyph(font, 'H', {0, 4000}, red);
  const std::optional<platform::font_metrics> natural = fonts.text_metrics(font);
  ASSERT_TRUE(natural.has_value());
  // The natural average width is measured while the font still has no width of its own. Asking for
  // twice that value must stretch the glyph to double width and leave its height exactly as it
  // was.
  font.average_width = natural->average_char_width * 2;
  canvas.draw_glyph(font, 'H', {0, 4000}, red);
  ASSERT_EQ(canvas.shapes().size(), 2u);
  const bounds plain = bounds_of(canvas.shapes()[0].contours);
  const bounds stretched = bounds_of(canvas.shapes()[1].contours);
  EXPECT_NEAR(stretched.right - stretched.left, 2 * (plain.right - plain.left), 40);
  EXPECT_EQ(stretched.top, plain.top);
  EXPECT_EQ(stretched.bottom, plain.bottom);
}

}  // namespace
