/*
 * Draws one of each primitive on the recording canvas and compares the lines of text it keeps with
 * the expected list. Each line starts with the primitive's name, followed by its pen, brush and
 * coordinates, so tests can check drawing without a screen or pixels. The records stay in call
 * order, and a change to their format must be made here too.
 */
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

namespace {

using platform::brush;
using platform::color;
using platform::pen;
using platform::pen_style;
using platform::point;
using platform::rect;

TEST(RecordingCanvas, ListsEachPrimitiveWithItsArguments) {
  platform::recording_canvas canvas;
  const color red{255, 0, 0};
  const pen hairline{pen_style::solid, 0, red};
  // Pens are recorded as style/width/color, with the color as two hex digits per channel: 255, 0,
  // 255 becomes #ff00ff.
  const pen dotted{pen_style::dotted, 1, {255, 0, 255}};
  const point triangle[] = {{0, 0}, {10, 0}, {5, 8}};

  canvas.draw_line(hairline, {1, 2}, {3, 4});
  canvas.draw_polygon(hairline, brush::solid(red), triangle);
  canvas.draw_polyline(dotted, triangle);
  canvas.draw_ellipse(hairline, brush::none(), {0, 0, 20, 10});
  canvas.draw_round_rect(hairline, brush::none(), {0, 0, 20, 10}, 4, 6);
  canvas.draw_arc(hairline, {0, 0, 20, 20}, {20, 10}, {10, 0});
  // The path is recorded as one line, with M, L, A and Z for its four steps. The arc lists its
  // bounding rectangle first, then its start and end points.
  platform::canvas_path path;
  path.move_to({0, 0});
  path.line_to({5, 0});
  path.arc_to({0, 0, 10, 10}, {5, 0}, {10, 5});
  path.close();
  canvas.stroke_and_fill_path({pen_style::solid, 3, red}, brush::solid({1, 2, 3}), path);
  canvas.fill_rect({0, 0, 4, 4}, {255, 255, 255});
  canvas.invert_region(platform::canvas_region(rect{1, 1, 3, 3}));
  // Of the two style flags only the set one appears, as the word bold; the unset one leaves no
  // trace in the record.
  canvas.draw_glyph({"Face", 12, 0, true, false, 2}, 65, {10, 20}, {0, 0, 0});

  const std::vector<std::string> expected = {
      "line solid/0/#ff0000 1,2 3,4",
      "polygon solid/0/#ff0000 #ff0000 0,0 10,0 5,8",
      "polyline dotted/1/#ff00ff 0,0 10,0 5,8",
      "ellipse solid/0/#ff0000 hollow 0,0,20,10",
      "round_rect solid/0/#ff0000 hollow 0,0,20,10 4,6",
      "arc solid/0/#ff0000 0,0,20,20 20,10 10,0",
      "stroke_and_fill_path solid/3/#ff0000 #010203 M 0,0 L 5,0 A 0,0,10,10 5,0 10,5 Z",
      "fill_rect 0,0,4,4 #ffffff",
      "invert_region 1,1,3,3",
      "glyph \"Face\" em=12 width=0 bold quality=2 code=65 at 10,20 #000000",
  };
  EXPECT_EQ(canvas.records(), expected);
}

}  // namespace
