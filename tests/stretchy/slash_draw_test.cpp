/*
 * Checks how slash, backslash and cross strokes are drawn across a fixed box. On screen a stroke
 * is a filled four-sided band inside the box; in a metafile it is a single line from corner to
 * corner with the thickness as pen width. The tests go through one helper that draws a node on a
 * recording canvas, and they compare the text records it returns. Only the null-node test calls
 * draw directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_slash.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// Strokes in the box (10, 20)-(40, 80).
class SlashDraw : public testing::Test {
 protected:
  // The thickness is put straight into code, where draw finds it, so no size step has to run
  // first. A new canvas for each call keeps earlier strokes out of the result.
  std::vector<std::string> drawn(const cvariable& stroke_class, std::uint32_t thickness, bool metafile = false) {
    owned_tree node(stroke_class.create());
    node->box = myrect(10, 20, 40, 80);
    node->code = thickness;
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    stroke_class.draw(canvas, painter, eqn, node.get());
    return canvas.records();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
};

// On screen each stroke is a band 5 wide along the top and bottom edges, from the inner end of
// the top edge round to its start.
const std::string slash_band =
    "stroke_and_fill_path solid/0/#000000 #000000 M 35,20 L 40,20 L 15,80 L 10,80 L 35,20 Z";
// The slash mirrored: the top edge is inked from 10 to 10 + 5 = 15 and the bottom edge from 40 - 5
// = 35 to 40, so the band stays within the box.
const std::string backslash_band =
    "stroke_and_fill_path solid/0/#000000 #000000 M 15,20 L 10,20 L 35,80 L 40,80 L 15,20 Z";

TEST_F(SlashDraw, StrokesAcrossTheBox) {
  const struct {
    const char* what;
    const cvariable& stroke_class;
    bool metafile;
    std::vector<std::string> records;
  } cases[] = {
      {"slash on screen", cvariable_slash_behaviour, false, {slash_band}},
      {"backslash on screen", cvariable_backslash_behaviour, false, {backslash_band}},
      {"cross on screen: the backslash over the slash", cvariable_cross_behaviour, false, {slash_band, backslash_band}},
      {"slash in a metafile: top-right to bottom-left", cvariable_slash_behaviour, true,
       {"line solid/5/#000000 40,20 10,80"}},
      {"backslash in a metafile: top-left to bottom-right", cvariable_backslash_behaviour, true,
       {"line solid/5/#000000 10,20 40,80"}},
      {"cross in a metafile", cvariable_cross_behaviour, true,
       {"line solid/5/#000000 40,20 10,80", "line solid/5/#000000 10,20 40,80"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list is compared, so a cross must give exactly two records in this order; the
    // later one lies on top.
    EXPECT_EQ(drawn(c.stroke_class, 5, c.metafile), c.records);
  }
}

TEST_F(SlashDraw, ThinStrokesDrawOneUnitWide) {
  // A stored 0 is drawn like 1: the slash band then runs from 40 - 1 = 39 to 40 at the top and
  // from 10 to 11 at the bottom, and the metafile pen is 1 wide.
  for (const std::uint32_t thickness : {0u, 1u}) {
    SCOPED_TRACE(thickness);
    EXPECT_EQ(drawn(cvariable_slash_behaviour, thickness),
              std::vector<std::string>{
                  "stroke_and_fill_path solid/0/#000000 #000000 M 39,20 L 40,20 L 11,80 L 10,80 L 39,20 Z"});
    EXPECT_EQ(drawn(cvariable_backslash_behaviour, thickness, true),
              std::vector<std::string>{"line solid/1/#000000 10,20 40,80"});
  }
}

TEST_F(SlashDraw, MissingNodeDrawsNothing) {
  platform::recording_canvas canvas;
  ceqn_draw painter;
  cvariable_slash_behaviour.draw(canvas, painter, eqn, nullptr);
  cvariable_backslash_behaviour.draw(canvas, painter, eqn, nullptr);
  cvariable_cross_behaviour.draw(canvas, painter, eqn, nullptr);
  EXPECT_TRUE(canvas.records().empty());
}

}  // namespace
