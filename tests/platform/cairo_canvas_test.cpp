/*
 * Draws on small in-memory canvases and reads single pixels back to check glyphs, lines, shapes,
 * region inversion, copies and clipping. The canvases borrow one font engine, built once for the
 * suite, so glyph tests can compare the ink they find with the metrics that the same engine
 * reports. A new canvas is expected to be white, and rectangles are half-open: the right and
 * bottom edges lie outside. Colours are compared exactly where edges fall on whole pixels, and
 * through a darkness threshold where anti-aliasing may blend them.
 */
#include "platform/cairo_canvas.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::brush;
using platform::color;
using platform::pen;
using platform::pen_style;
using platform::point;
using platform::rect;

constexpr color white{255, 255, 255};
constexpr color black{0, 0, 0};
constexpr color red{255, 0, 0};

// The engine lives in a static member because the suite-level set-up and tear-down are static. It
// must outlive the canvases that were given a reference to it, which holds because each canvas is
// local to a test body.
class CairoCanvas : public testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = std::make_unique<platform::freetype_font_engine>(); }
  static void TearDownTestSuite() { fonts_.reset(); }
  static platform::freetype_font_engine& fonts() { return *fonts_; }

  static bool is_ink(const platform::cairo_canvas& canvas, point p) {
    // A position outside the image yields no colour and so counts as no ink. Otherwise the channel
    // sum must stay below 480: grey 159 sums to 477 and is ink, grey 160 sums to 480 and is not.
    // Pure red sums to 255 and is ink too.
    const auto c = canvas.pixel(p);
    return c && (c->red + c->green + c->blue) < 3 * 160;
  }

  // The smallest rectangle holding every dark pixel; nothing on a blank canvas.
  static std::optional<rect> ink_bounds(const platform::cairo_canvas& canvas) {
    std::optional<rect> bounds;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (!is_ink(canvas, {x, y})) {
          continue;
        }
        if (!bounds) {
          // The first dark pixel seeds a one-pixel box, so the min and max below have something to
          // compare with. Right and bottom are one past the pixel: (3, 4) gives {3, 4, 4, 5}.
          bounds = rect{x, y, x + 1, y + 1};
        }
        bounds->left = std::min(bounds->left, x);
        bounds->top = std::min(bounds->top, y);
        bounds->right = std::max(bounds->right, x + 1);
        bounds->bottom = std::max(bounds->bottom, y + 1);
      }
    }
    return bounds;
  }

 private:
  static inline std::unique_ptr<platform::freetype_font_engine> fonts_;
};

struct glyph_case {
  const char* what;
  platform::font_description font;
  char32_t code;
};

TEST_F(CairoCanvas, GlyphInkLandsInItsMeasuredBlackBox) {
  const glyph_case cases[] = {
      {"regular", {"Liberation Sans", 48}, 'H'},
      {"descender", {"Liberation Serif", 48}, 'g'},
      {"synthetic bold", {"DejaVu Math TeX Gyre", 48, 0, true}, 'I'},
      {"synthetic oblique", {"DejaVu Math TeX Gyre", 48, 0, false, true}, 'I'},
      {"stretched", {"Liberation Serif", 30, 36}, 'H'},
  };
  // The origin is the pen position on the baseline. It leaves 30 rows below for the descender and
  // enough room on the other sides that the image edge does not cut the ink.
  const point origin{30, 70};
  for (const auto& c : cases) {
    platform::cairo_canvas canvas(140, 100, fonts());
    canvas.draw_glyph(c.font, c.code, origin, black);
    const auto measured = fonts().glyph(c.font, c.code);
    ASSERT_TRUE(measured) << c.what;
    const auto drawn = ink_bounds(canvas);
    ASSERT_TRUE(drawn) << c.what;
    // Metrics count origin_y upwards from the baseline while canvas rows grow downwards, hence the
    // subtraction. With the baseline at 70, an origin_y of 33 and a box 33 tall, the ink should
    // span rows 37 to 70.
    const rect expected{origin.x + measured->origin_x, origin.y - measured->origin_y,
                        origin.x + measured->origin_x + measured->black_box_x,
                        origin.y - measured->origin_y + measured->black_box_y};
    // One pixel of slack is needed because an anti-aliased edge pixel can be too light for is_ink
    // although it belongs to the measured box.
    EXPECT_NEAR(drawn->left, expected.left, 1) << c.what;
    EXPECT_NEAR(drawn->right, expected.right, 1) << c.what;
    EXPECT_NEAR(drawn->top, expected.top, 1) << c.what;
    EXPECT_NEAR(drawn->bottom, expected.bottom, 1) << c.what;
  }
}

TEST_F(CairoCanvas, GlyphTakesItsColour) {
  platform::cairo_canvas canvas(60, 60, fonts());
  canvas.draw_glyph({"Liberation Sans", 40, 0, false, false, 3}, 'I', {20, 50}, red);
  int red_pixels = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The loops stay inside the 60 by 60 image, so the pixel exists and can be dereferenced
      // without a check.
      const color c = *canvas.pixel({x, y});
      EXPECT_TRUE(c == white || c == red) << "quality 3 draws without anti-aliasing";
      red_pixels += c == red ? 1 : 0;
    }
  }
  // A canvas left blank would pass the colour check above, as white is allowed there; this count
  // proves that the letter was drawn.
  EXPECT_GT(red_pixels, 50);
}

TEST_F(CairoCanvas, InversionTwiceRestoresThePicture) {
  platform::cairo_canvas canvas(20, 20, fonts());
  canvas.fill_rect({0, 0, 10, 20}, red);
  // The region is a 10 by 10 square with a 4 by 4 hole, laid across the border at x = 10 between
  // the red and the white half. That gives one probe in each: (6, 6) on red, (13, 6) on white, (9,
  // 9) in the hole.
  platform::canvas_region region(rect{5, 5, 15, 15});
  region.subtract(rect{8, 8, 12, 12});
  canvas.invert_region(region);
  EXPECT_EQ(canvas.pixel({6, 6}), (color{0, 255, 255}));
  EXPECT_EQ(canvas.pixel({13, 6}), black);
  EXPECT_EQ(canvas.pixel({9, 9}), red) << "the hole is not inverted";
  EXPECT_EQ(canvas.pixel({15, 15}), white);
  canvas.invert_region(region);
  EXPECT_EQ(canvas.pixel({6, 6}), red);
  EXPECT_EQ(canvas.pixel({13, 6}), white);
}

// Each colour byte turns into 255 less itself, and only inside the image: a caret at the view's
// edge reaches past it.
TEST_F(CairoCanvas, InversionCoversTheRectangleInsideTheImage) {
  // The three channels differ, so a swapped or skipped channel shows up: 255 - 10 = 245, 255 - 200
  // = 55 and 255 - 77 = 178.
  constexpr color teal{10, 200, 77};
  constexpr color inverted_teal{245, 55, 178};
  const struct {
    const char* shows;
    rect area;
    // The area clipped to the 20 by 20 image. An area that misses the image has an empty rectangle
    // here, so no pixel may change.
    rect inside;
  } cases[] = {
      {"inside", {3, 4, 9, 7}, {3, 4, 9, 7}},
      {"past the left and top edges", {-5, -3, 4, 2}, {0, 0, 4, 2}},
      {"past the right and bottom edges", {15, 17, 30, 40}, {15, 17, 20, 20}},
      {"past every edge", {-1, -1, 21, 21}, {0, 0, 20, 20}},
      {"outside", {20, 0, 25, 20}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    platform::cairo_canvas canvas(20, 20, fonts());
    canvas.fill_rect({0, 0, 20, 20}, teal);
    canvas.invert_rect(c.area);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= c.inside.left && x < c.inside.right && y >= c.inside.top && y < c.inside.bottom;
        ASSERT_EQ(canvas.pixel({x, y}), in ? inverted_teal : teal) << x << "," << y;
      }
    }
  }
}

TEST_F(CairoCanvas, HairlinesCoverOnePixelRow) {
  platform::cairo_canvas canvas(40, 20, fonts());
  // Width 0 still means a line one pixel thick. A stroke centred on the pixel border would spread
  // as grey over two rows, which the checks of rows 9 and 11 would catch.
  canvas.draw_line({pen_style::solid, 0, black}, {10, 10}, {30, 10});
  for (int x = 10; x < 30; ++x) {
    EXPECT_EQ(canvas.pixel({x, 10}), black) << x;
    EXPECT_EQ(canvas.pixel({x, 9}), white) << x;
    EXPECT_EQ(canvas.pixel({x, 11}), white) << x;
  }
  canvas.draw_line({pen_style::dotted, 1, black}, {10, 15}, {30, 15});
  // Dots alternate pixel by pixel and begin with ink at the line's first point.
  EXPECT_EQ(canvas.pixel({10, 15}), black);
  EXPECT_EQ(canvas.pixel({11, 15}), white);
  EXPECT_EQ(canvas.pixel({12, 15}), black);
}

// A sharp corner of a one-pixel outline (an arrow's tip) inks no spike past its point; right
// angles keep their full corner.
TEST_F(CairoCanvas, HairlineCornersStayAtTheirPoints) {
  platform::cairo_canvas canvas(60, 30, fonts());
  // The two edges meet at (30, 8) at a narrow angle, each rising or falling 3 pixels over 25. A
  // mitred join of a one-pixel line would reach about 4 pixels past the point, so the columns from
  // 32 on must stay white.
  const point tip[] = {{5, 5}, {30, 8}, {5, 11}};
  canvas.draw_polyline({pen_style::solid, 0, black}, tip);
  for (int y = 0; y < 30; ++y) {
    for (int x = 32; x < 60; ++x) EXPECT_EQ(canvas.pixel({x, y}), white) << x << "," << y;
  }
  const point corner[] = {{40, 20}, {50, 20}, {50, 28}};
  canvas.draw_polyline({pen_style::solid, 0, black}, corner);
  EXPECT_EQ(canvas.pixel({50, 20}), black);
}

TEST_F(CairoCanvas, ShapesFillWithTheBrushAndNotWithAHollowOne) {
  platform::cairo_canvas canvas(60, 60, fonts());
  const point triangle[] = {{0, 0}, {20, 0}, {0, 20}};
  canvas.draw_polygon({pen_style::solid, 0, black}, brush::solid(red), triangle);
  // The slanted edge runs along x + y = 20. (4, 4) sums to 8 and is inside, (15, 15) sums to 30
  // and is outside though it lies within the bounding box.
  EXPECT_EQ(canvas.pixel({4, 4}), red);
  EXPECT_EQ(canvas.pixel({15, 15}), white);

  canvas.draw_ellipse({pen_style::solid, 0, black}, brush::none(), {30, 30, 60, 60});
  EXPECT_EQ(canvas.pixel({45, 45}), white);
  // The top of the outline may land on either of two rows, depending on how the curve is placed on
  // the pixel grid, so ink in one of them is enough.
  EXPECT_TRUE(is_ink(canvas, {45, 30}) || is_ink(canvas, {45, 31}));

  platform::canvas_path band;
  band.move_to({30, 0});
  band.line_to({60, 0});
  band.line_to({60, 10});
  band.line_to({30, 10});
  band.close();
  canvas.fill_path(brush::solid(black), band);
  // The band fills rows 0 to 9. Row 10 must stay white, which would fail if a fill were shifted by
  // half a pixel.
  EXPECT_EQ(canvas.pixel({45, 5}), black);
  EXPECT_EQ(canvas.pixel({45, 10}), white);
}

TEST_F(CairoCanvas, RoundedCornersAndArcsFollowTheirEllipses) {
  platform::cairo_canvas canvas(60, 60, fonts());
  canvas.draw_round_rect({pen_style::solid, 0, black}, brush::solid(red), {0, 0, 30, 30}, 20, 20);
  EXPECT_EQ(canvas.pixel({15, 15}), red);
  EXPECT_EQ(canvas.pixel({1, 1}), white) << "the corner is cut round";
  // Row 1 lies just under the one-pixel outline, so the fill must reach right up to it.
  EXPECT_EQ(canvas.pixel({15, 1}), red);

  // Counter-clockwise on the screen from three o'clock to twelve o'clock: the upper right quarter.
  canvas.draw_arc({pen_style::solid, 3, black}, {30, 30, 60, 60}, {60, 45}, {45, 30});
  // The probes lie close to the circle of radius 15 around (45, 45), in three different quarters.
  // Only the upper right one may be inked; drawing the arc in the other direction would ink the
  // other two instead.
  EXPECT_TRUE(is_ink(canvas, {55, 35}));
  EXPECT_FALSE(is_ink(canvas, {35, 35}));
  EXPECT_FALSE(is_ink(canvas, {55, 55}));
}

TEST_F(CairoCanvas, CopiesAreasBetweenImagesAndWithinOne) {
  platform::cairo_canvas source(20, 20, fonts());
  source.fill_rect({0, 0, 5, 5}, red);
  platform::cairo_canvas target(20, 20, fonts());
  target.copy_from(source, {0, 0, 10, 10}, {8, 8});
  // The red square covers source pixels 0 to 4, so it lands on 8 to 12; (13, 13) receives a white
  // source pixel.
  EXPECT_EQ(target.pixel({8, 8}), red);
  EXPECT_EQ(target.pixel({12, 12}), red);
  EXPECT_EQ(target.pixel({13, 13}), white);
  EXPECT_EQ(target.pixel({7, 7}), white);

  // Overlapping copy inside one image moves the original pixels.
  target.copy_from(target, {8, 8, 16, 16}, {10, 10});
  // The red square moves by two to cover 10 to 14. A naive forward copy would first overwrite (13,
  // 13) with red from (11, 11) and then carry that red on to (15, 15).
  EXPECT_EQ(target.pixel({14, 14}), red);
  EXPECT_EQ(target.pixel({15, 15}), white);
}

TEST_F(CairoCanvas, BadSizesGiveAnEmptyImage) {
  platform::cairo_canvas negative(-5, 10, fonts());
  // A negative width becomes 0 rather than failing. Drawing on such a canvas must do nothing, and
  // reading a pixel must answer with no colour.
  EXPECT_EQ(negative.width(), 0);
  negative.fill_rect({0, 0, 10, 10}, red);
  negative.draw_glyph({"Liberation Sans", 12}, 'a', {0, 10}, black);
  EXPECT_FALSE(negative.pixel({0, 0}));
}

}  // namespace
