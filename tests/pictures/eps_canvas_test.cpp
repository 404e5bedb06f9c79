/*
 * Checks that eps_canvas turns canvas calls into PostScript lines appended to body. Coordinates
 * are divided by 32 to give points, so 64 units print as 2.000. Besides the text, the context's
 * used flags record which procedures were called on. Tests that draw in several steps clear body
 * between them, so each comparison sees one step's output.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceqn.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_canvas.h"
#include "pictures/eps/eps_export_context.h"
#include "platform/services.h"

namespace {

// The order of the members matters, since C++ builds them from top to bottom: ctx is made from eqn
// and catalogue, and canvas from ctx and body. gtest makes a new fixture for each test, so text
// and flags don't carry over.
class EpsCanvas : public testing::Test {
 protected:
  ceqn eqn{nullptr};
  cepsf_fontname catalogue{{}};
  eps_export_context ctx{eqn, eps_options{}, catalogue};
  std::string body;
  eps_canvas canvas{ctx, body, platform::current_services().fonts};
  const platform::pen hairline{platform::pen_style::solid, 0, {}};
  const platform::pen wide{platform::pen_style::solid, 64, {}};
};

TEST_F(EpsCanvas, FillsAreRulesOrFilledPathsInPoints) {
  canvas.fill_rect({32, 64, 96, 160}, {});
  EXPECT_EQ(body, "1.000 2.000 3.000 5.000 BUZ0line\r");
  EXPECT_TRUE(ctx.used[eps_line]);
  body.clear();
  const platform::point triangle[] = {{0, 0}, {64, 0}, {32, 32}};
  // The fill comes first and the outline after it, so only the beginning of the text is compared.
  canvas.draw_polygon(hairline, platform::brush::solid({}), triangle);
  EXPECT_TRUE(body.starts_with("newpath\r0.000 0.000 moveto\r2.000 0.000 lineto\r1.000 1.000 lineto\rclosepath\r"
                               "closepath fill\r"))
      << body;
}

TEST_F(EpsCanvas, StrokesAreSlashAndAngleLinesOfThePenWidth) {
  // One segment becomes BUZ0slash and two joined ones a single BUZ0angle; three are written as
  // separate slashes. The 0.016 is half a unit, 1/64 point, rounded.
  struct row {
    std::vector<platform::point> points;
    std::string lines;
  };
  // A hairline is PostScript's thinnest line and sits on the pixel centre, as on the screen.
  const std::vector<row> rows = {
      {{{0, 0}, {32, 0}}, "0 setlinecap 0 setlinejoin\r0.016 0.016 1.016 0.016 0.000 BUZ0slash\r"},
      {{{0, 0}, {32, 0}, {32, 32}},
       "0 setlinecap 0 setlinejoin\r0.016 0.016 1.016 0.016 1.016 1.016 0.000 BUZ0angle\r"},
      {{{0, 0}, {32, 0}, {32, 32}, {0, 32}},
       "0 setlinecap 0 setlinejoin\r0.016 0.016 1.016 0.016 0.000 BUZ0slash\r"
       "1.016 0.016 1.016 1.016 0.000 BUZ0slash\r1.016 1.016 0.016 1.016 0.000 BUZ0slash\r"},
  };
  for (const row& r : rows) {
    body.clear();
    canvas.draw_polyline(hairline, r.points);
    EXPECT_EQ(body, r.lines);
  }
  body.clear();
  platform::canvas_path square;
  square.move_to({0, 0});
  square.line_to({64, 0});
  square.line_to({64, 64});
  square.close();
  // The wide pen isn't shifted by half a unit and gets round caps and joins. Its 64 units print as
  // a width of 2.000.
  canvas.stroke_path(wide, square);
  EXPECT_EQ(body,
            "1 setlinecap 1 setlinejoin\r0.000 0.000 2.000 0.000 2.000 BUZ0slash\r"
            "2.000 0.000 2.000 2.000 2.000 BUZ0slash\r2.000 2.000 0.000 0.000 2.000 BUZ0slash\r")
      << "a closed path ends where it began";
}

TEST_F(EpsCanvas, GlyphsNameTheirFontOnceAndStretchedGlyphsScaleIt) {
  platform::font_description font;
  font.face = "Some Face";
  font.em_pixels = 384;
  canvas.draw_glyph(font, 'A', {32, 64}, {});
  canvas.draw_glyph(font, 'B', {64, 64}, {});
  // Both glyphs share a font, so it is set once, at 384 / 32 = 12 points and with the space
  // dropped from its name. Characters are octal escapes: 'A' is 65, or 101.
  EXPECT_EQ(body, "12.000 /SomeFace BUZ0sf\r(\\101) 1.000 2.000 BUZ0sh\r(\\102) 2.000 2.000 BUZ0sh\r");
  body.clear();
  // Copied before average_width is set, so the metrics describe the unstretched font. Asking for
  // twice that width then gives a horizontal scale of 2000 against 1000 vertically.
  platform::font_description natural = font;
  const auto metrics = platform::current_services().fonts.text_metrics(natural);
  ASSERT_TRUE(metrics.has_value());
  font.average_width = 2 * metrics->average_char_width;
  font.bold = true;
  canvas.draw_glyph(font, 'A', {0, 0}, {});
  EXPECT_EQ(body, "12.000 2000.000 1000.000 /SomeFace-Bold BUZ0vsf\r(\\101) 0.000 0.000 BUZ0sh\r");
}

TEST_F(EpsCanvas, EllipsesAndRoundedRectanglesUseTheirProcedures) {
  // The 4 by 2 point box gives the centre (2, 1) and the radii 2 and 1. The fill is written before
  // the outline.
  canvas.draw_ellipse(wide, platform::brush::solid({}), {0, 0, 128, 64});
  EXPECT_EQ(body, "2.000 1.000 2.000 1.000 0 360 BUZ0ovalfill\r2.000 1.000 2.000 1.000 2.000 BUZ0ellipse\r");
  body.clear();
  // Corners of 32 units are 1 point across, so the radii print as 0.500. An empty brush leaves the
  // fill out.
  canvas.draw_round_rect(wide, platform::brush::none(), {0, 0, 128, 64}, 32, 32);
  EXPECT_EQ(body, "2.000 0.000 0.000 4.000 2.000 0.500 0.500 BUZ0rrect\r");
  // Clearing body doesn't reset these flags, so they cover both drawings.
  EXPECT_TRUE(ctx.used[eps_ovalfill] && ctx.used[eps_ellipse] && ctx.used[eps_rrect]);
}

}  // namespace
