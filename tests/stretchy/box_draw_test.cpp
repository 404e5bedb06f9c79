#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_box.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// A frame of thickness 2 in a template at 12 points and 100 %: the corner settings (30 %) give
// cw = ch = round(3.6) = 4. In the box (10, 20)-(70, 40): h = round(2 / 2) = 1, so L = 11,
// T = 21, R = 70 - 2 = 68, B = 40 - 2 = 38, cx = 40, cy = 30, s = trunc(20 * 4 / 4) = 20 and
// s' = min(20, 60 / 2 - 1) = 20. In the narrow box (10, 20)-(40, 40): R = 38, cx = 25 and
// s' = min(20, 30 / 2 - 1) = 14.
class BoxDraw : public testing::Test {
 protected:
  BoxDraw() : parent(ceq::create(kind_template, 0, 0)) {}

  owned_tree frame(std::int32_t style, const myrect& box, std::uint32_t thickness = 2) {
    owned_tree node(cvariable_box_behaviour.create(style));
    node->box = box;
    node->code = thickness;
    node->parent = parent.get();
    return node;
  }

  std::vector<std::string> drawn(ceq* node, bool metafile = false) {
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    cvariable_box_behaviour.draw(canvas, painter, eqn, node);
    return canvas.records();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent;
};

const myrect wide{10, 20, 70, 40};
const myrect narrow{10, 20, 40, 40};

struct outline_case {
  std::int32_t style;
  myrect box;
  const char* expected;
};

TEST_F(BoxDraw, OutlinesFollowTheShapeTable) {
  const outline_case cases[] = {
      // Circle and ellipse: inscribed in (L, T, R, B).
      {7, wide, "ellipse solid/2/#000000 hollow 11,21,68,38"},
      {8, wide, "ellipse solid/2/#000000 hollow 11,21,68,38"},
      // Stadium: corner ellipse the box height both ways.
      {9, wide, "round_rect solid/2/#000000 hollow 11,21,68,38 20,20"},
      // Rounded: min(2 cw, 60) by min(2 ch, 20).
      {10, wide, "round_rect solid/2/#000000 hollow 11,21,68,38 8,8"},
      // Concave corners: arcs of radii 4 centred on (68, 21), (68, 38), (11, 38), (11, 21).
      {11, wide,
       "stroke_path solid/2/#000000 M 15,21 A 64,17,72,25 64,21 68,25 A 64,34,72,42 68,34 64,38"
       " A 7,34,15,42 15,38 11,34 A 7,17,15,25 11,25 15,21 Z"},
      {12, wide, "stroke_path solid/2/#000000 M 15,21 L 64,21 L 68,25 L 68,34 L 64,38 L 15,38 L 11,34 L 11,25 Z"},
      {13, wide,
       "stroke_path solid/2/#000000 M 15,21 L 64,21 L 64,25 L 68,25 L 68,34 L 64,34 L 64,38 L 15,38 L 15,34"
       " L 11,34 L 11,25 L 15,25 Z"},
      // Two steps of a = b = round(4 / 2) = 2.
      {14, wide,
       "stroke_path solid/2/#000000 M 15,21 L 64,21 L 64,23 L 66,23 L 66,25 L 68,25 L 68,34 L 66,34 L 66,36"
       " L 64,36 L 64,38 L 15,38 L 15,36 L 13,36 L 13,34 L 11,34 L 11,25 L 13,25 L 13,23 L 15,23 Z"},
      {16, wide, "stroke_path solid/2/#000000 M 40,21 L 68,38 L 11,38 Z"},
      {17, wide, "stroke_path solid/2/#000000 M 11,21 L 68,30 L 11,38 Z"},
      {18, wide, "stroke_path solid/2/#000000 M 40,21 L 68,38 L 11,38 Z"},
      {19, wide, "stroke_path solid/2/#000000 M 11,21 L 68,38 L 11,38 Z"},
      {20, wide, "stroke_path solid/2/#000000 M 11,21 L 40,38 L 68,21 Z"},
      {21, wide, "stroke_path solid/2/#000000 M 11,30 L 68,38 L 68,21 Z"},
      {22, wide, "stroke_path solid/2/#000000 M 11,21 L 40,38 L 68,21 Z"},
      {23, wide, "stroke_path solid/2/#000000 M 68,21 L 68,38 L 11,38 Z"},
      {24, wide, "stroke_path solid/2/#000000 M 40,21 L 11,30 L 40,38 L 68,30 Z"},
      {25, wide, "stroke_path solid/2/#000000 M 31,21 L 68,21 L 48,38 L 11,38 Z"},
      {26, wide, "stroke_path solid/2/#000000 M 31,21 L 48,21 L 68,38 L 11,38 Z"},
      {27, wide, "stroke_path solid/2/#000000 M 11,21 L 48,21 L 68,38 L 31,38 Z"},
      {28, wide, "stroke_path solid/2/#000000 M 11,21 L 68,21 L 48,38 L 31,38 Z"},
      // s' is held at 14 in the narrow box; s is not.
      {26, narrow, "stroke_path solid/2/#000000 M 25,21 L 24,21 L 38,38 L 11,38 Z"},
      {28, narrow, "stroke_path solid/2/#000000 M 11,21 L 38,21 L 24,38 L 25,38 Z"},
      {31, narrow, "stroke_path solid/2/#000000 M 25,21 L 24,21 L 38,30 L 24,38 L 25,38 L 11,30 Z"},
      {32, narrow, "stroke_path solid/2/#000000 M 11,21 L 18,21 L 38,30 L 18,38 L 11,38 L 31,30 Z"},
      {33, narrow, "stroke_path solid/2/#000000 M 11,21 L 38,21 L 24,30 L 38,38 L 11,38 L 25,30 Z"},
      {34, narrow, "stroke_path solid/2/#000000 M 31,21 L 38,21 L 18,30 L 38,38 L 31,38 L 11,30 Z"},
      // Pentagon: d = 20 sin²(18°) / 2 = 0.95, centre (40, trunc(30.95)), r = trunc(18 / 2 + 0.95) = 9;
      // vertices at -18°, 54°, 126°, 198°, 270°: x 40 + 8.56, 40 + 5.29, round(34.71), round(31.44), 40.
      {29, wide, "stroke_path solid/2/#000000 M 49,27 L 45,37 L 35,37 L 31,27 L 40,21 L 49,27"},
      // Hexagon in (10, 20)-(70, 38): centre (40, 29), r = (18 - 2) / 2 = 8; vertices from 150°.
      {30, {10, 20, 70, 38}, "stroke_path solid/2/#000000 M 33,33 L 33,25 L 40,21 L 47,25 L 47,33 L 40,37 L 33,33"},
  };
  for (const outline_case& c : cases) {
    SCOPED_TRACE(c.style);
    const owned_tree node = frame(c.style, c.box);
    const std::vector<std::string> records = drawn(node.get());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.expected);
  }
}

// Styles 0-6 draw only their sides: on screen bands t wide inside the box edge, in a metafile
// lines of width t one unit inside it.
TEST_F(BoxDraw, SidesOnScreenAndInAMetafile) {
  const std::string left = "10,20,12,40";
  const std::string top = "10,20,70,22";
  const std::string right = "68,20,70,40";
  const std::string bottom = "10,38,70,40";
  const struct {
    std::int32_t style;
    std::vector<std::string> bands;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {left, top, right, bottom}, {"11,21 11,39", "11,21 69,21", "69,21 69,39", "11,39 69,39"}},
      {1, {left, top}, {"11,21 11,39", "11,21 69,21"}},
      {2, {top, right}, {"11,21 69,21", "69,21 69,39"}},
      {3, {left, bottom}, {"11,21 11,39", "11,39 69,39"}},
      {4, {right, bottom}, {"69,21 69,39", "11,39 69,39"}},
      {5, {top, bottom}, {"11,21 69,21", "11,39 69,39"}},
      {6, {left, right}, {"11,21 11,39", "69,21 69,39"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const owned_tree node = frame(c.style, wide);
    std::vector<std::string> bands;
    for (const std::string& b : c.bands) bands.push_back("fill_rect " + b + " #000000");
    EXPECT_EQ(drawn(node.get()), bands);
    std::vector<std::string> lines;
    for (const std::string& l : c.lines) lines.push_back("line solid/2/#000000 " + l);
    EXPECT_EQ(drawn(node.get(), true), lines);
  }
}

TEST_F(BoxDraw, ShapesUseTheRealPenOnScreenAndInAMetafile) {
  const owned_tree node = frame(12, wide);
  EXPECT_EQ(drawn(node.get()), drawn(node.get(), true));
}

// Octagon in the wide box: centre (39, 29), r = 18 / 2 + 20 sin²(11.25°) = 9.76; the point at
// 337.5° lies at x 48.02, so a8 = trunc(70 - 48.02) = 21; the one at 157.5° at 29.98, so
// b8 = trunc(29.98 - 10) = 19.
TEST_F(BoxDraw, OctagonStretchesToTheBoxWidth) {
  const owned_tree node = frame(35, wide);
  const std::vector<std::string> records = drawn(node.get());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], "stroke_path solid/2/#000000 M 63,38 L 16,38 L 10,32 L 10,25 L 16,19 L 63,19 L 69,25 L 69,32 Z");
}

// Star in the wide box: centre (40, 30.95), outer radius 10.95; q = 39.82 - 27.57 = 12.25 and the
// inner radius 12.25 / 4 + 12.25 sin²(18°) / 2 = 3.65. The upper inner points take y 27.57. The
// top point lands on the box top, 20 less a float rounding.
TEST_F(BoxDraw, StarAlternatesOuterAndInnerPoints) {
  const owned_tree node = frame(36, wide);
  const std::vector<std::string> records = drawn(node.get());
  ASSERT_EQ(records.size(), 1u);
  const std::string head = "stroke_path solid/2/#000000 M 50,27 L 43,32 L 46,39 L 40,34 L 33,39 L 36,32 L 29,27 L 37,27 L 40,";
  const std::string tail = " L 42,27 L 50,27";
  EXPECT_TRUE(records[0] == head + "20" + tail || records[0] == head + "19" + tail) << records[0];
}

TEST_F(BoxDraw, CornerLoopsAreOneOpenPathEndingWhereItStarts) {
  const owned_tree node = frame(15, wide);
  const std::vector<std::string> records = drawn(node.get());
  ASSERT_EQ(records.size(), 1u);
  // a = b = 2: the loop at the top right runs (64, 21) (64, 23) (68, 23) (68, 21) (66, 21).
  EXPECT_EQ(records[0].rfind("stroke_path solid/2/#000000 M 15,21 L 64,21 L 64,23 L 68,23 L 68,21 L 66,21 L 66,25", 0),
            0u)
      << records[0];
  EXPECT_EQ(records[0].substr(records[0].size() - 6), " 15,21");
  std::size_t segments = 0;
  for (std::size_t at = records[0].find(" L "); at != std::string::npos; at = records[0].find(" L ", at + 1)) {
    ++segments;
  }
  EXPECT_EQ(segments, 29u);
}

TEST_F(BoxDraw, NoOutlineWithoutThicknessOrForAnUnknownStyle) {
  const owned_tree thin = frame(0, wide, 0);
  EXPECT_TRUE(drawn(thin.get()).empty());
  const owned_tree round = frame(7, wide, 0);
  EXPECT_TRUE(drawn(round.get()).empty());
  const owned_tree unknown = frame(40, wide);
  EXPECT_TRUE(drawn(unknown.get()).empty());
  EXPECT_TRUE(drawn(nullptr).empty());
}

}  // namespace
