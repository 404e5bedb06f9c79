/*
 * Draws long-division and angle signs onto a recording canvas and compares the recorded drawing
 * commands with exact expected text. The fixture sets a node's box and thickness by hand, so no
 * layout runs before drawing. A division sign gives two records, first the bar and then the hook,
 * and the tests index them in that order. Angle signs give a single record. In vector mode the bar
 * and the angle become stroked lines instead of filled outlines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/glyph_drawing.h"
#include "editing/ceqn_draw.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_division.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

constexpr std::uint8_t hook_glyph = 0x56;  // "\rparen" in its font

// Division signs at the Full size (12 pt), thickness 3, in the box (60, 5)-(178, 68); the hook
// glyph's ink is 15 wide at every size.
class DivisionDraw : public testing::Test {
 protected:
  // Takes the face name from the equation's own font entry 12, so the glyph is registered under
  // the name that hook_in later uses.
  void SetUp() override {
    hook_face = std::string(eqn.font_name(12).view());
    services.fonts.set(hook_face, hook_glyph, stretchy_test::glyph(20, 1, 30, 15, 40));
  }

  // The thickness goes into node->code, where fit_size would otherwise store it. The box is fixed
  // too, so changing the view rate moves only what draw itself computes.
  owned_tree sign(const cvariable& sign_class, std::uint32_t thickness = 3) {
    owned_tree node(sign_class.create());
    node->box = myrect(60, 5, 178, 68);
    node->code = thickness;
    return node;
  }

  // Uses a new canvas on each call, so the records belong to this one drawing. The node may be
  // null.
  std::vector<std::string> drawn(const cvariable& sign_class, ceq* node, bool metafile = false) {
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    sign_class.draw(canvas, painter, eqn, node);
    return canvas.records();
  }

  // The hook as the glyph drawer puts it into the rectangle.
  std::string hook_in(const platform::rect& area) {
    // The expected text comes from the same glyph drawer, so comparing it with a sign's record
    // tests the target rectangle and font, not the scaling itself. The font size follows the
    // current view rate, 240 at 2000 %, so set the rate before calling this.
    platform::recording_canvas canvas;
    const glyph_font font{hook_face, 0, 12.0f * static_cast<float>(eqn.view_rate) / 100.0f};
    draw_glyph_scaled_to_rect(element_glyph_target(canvas), font, area, hook_glyph, platform::color{});
    EXPECT_EQ(canvas.records().size(), 1u);
    // A failed EXPECT_EQ does not stop the function, and front() on an empty vector is undefined,
    // hence the empty string.
    return canvas.records().empty() ? std::string() : canvas.records().front();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  std::string hook_face;
};

TEST_F(DivisionDraw, BarOnTopAndHookDownTheLeftSide) {
  const owned_tree node = sign(cvariable_division_behaviour);
  const std::vector<std::string> records = drawn(cvariable_division_behaviour, node.get());
  ASSERT_EQ(records.size(), 2u);
  // The bar: 3 deep from the top, filled, with a hairline edge.
  EXPECT_EQ(records[0], "stroke_and_fill_path solid/0/#000000 #000000 M 60,5 L 178,5 L 178,8 L 60,8 Z");
  // The hook: from 5 + 3 - max(1, 100 / 1000) = 7 down to the bottom, 15 - 1 wide.
  EXPECT_EQ(records[1], hook_in({60, 7, 74, 68}));
}

// Mirrors the top bar: the outline starts on the box's bottom edge at 68 and goes up by the
// thickness to 65.
TEST_F(DivisionDraw, BarAtTheBottomAndHookAboveIt) {
  const owned_tree node = sign(cvariable_rdivision_behaviour);
  const std::vector<std::string> records = drawn(cvariable_rdivision_behaviour, node.get());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], "stroke_and_fill_path solid/0/#000000 #000000 M 60,68 L 178,68 L 178,65 L 60,65 Z");
  // The hook: from the top to 68 - 3 + max(2, 100 / 800) = 67.
  EXPECT_EQ(records[1], hook_in({60, 5, 74, 67}));
}

TEST_F(DivisionDraw, HookOverlapGrowsOnlyAtHighViewRates) {
  const struct {
    std::uint32_t view_rate;
    int top;     // code 32: 5 + 3 - max(1, rate / 1000)
    int bottom;  // code 35: 68 - 3 + max(2, rate / 800)
  } cases[] = {
      {1999, 7, 67},
      {2000, 6, 67},
      {2399, 6, 67},
      {2400, 6, 68},
  };
  // Each pair of rates straddles one step of the integer divisions. 1999 / 1000 is 1 and 2000 /
  // 1000 is 2, so the top moves from 7 to 6; 2399 / 800 is 2 and 2400 / 800 is 3, so the bottom
  // moves from 67 to 68.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view_rate);
    eqn.view_rate = c.view_rate;
    const owned_tree top_sign = sign(cvariable_division_behaviour);
    EXPECT_EQ(drawn(cvariable_division_behaviour, top_sign.get()).at(1), hook_in({60, c.top, 74, 68}));
    const owned_tree bottom_sign = sign(cvariable_rdivision_behaviour);
    EXPECT_EQ(drawn(cvariable_rdivision_behaviour, bottom_sign.get()).at(1), hook_in({60, 5, 74, c.bottom}));
  }
}

TEST_F(DivisionDraw, MetafileBarsAreLinesOfRealWidth) {
  const struct {
    const cvariable& sign_class;
    std::string bar;
  } cases[] = {
      // Through the middle of the bar: 5 + 3 / 2 and 68 - 3 / 2.
      {cvariable_division_behaviour, "line solid/3/#000000 60,6 178,6"},
      {cvariable_rdivision_behaviour, "line solid/3/#000000 60,67 178,67"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bar);
    const owned_tree node = sign(c.sign_class);
    const std::vector<std::string> records = drawn(c.sign_class, node.get(), true);
    // Vector mode changes only how the bar is drawn; the hook still adds its own record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], c.bar);
  }
}

TEST_F(DivisionDraw, ThinSignsDrawOneUnitThick) {
  // Thickness 0 is raised to 1, so both values give a bar from 5 to 6.
  for (const std::uint32_t thickness : {0u, 1u}) {
    const owned_tree node = sign(cvariable_division_behaviour, thickness);
    EXPECT_EQ(drawn(cvariable_division_behaviour, node.get()).at(0),
              "stroke_and_fill_path solid/0/#000000 #000000 M 60,5 L 178,5 L 178,6 L 60,6 Z");
  }
}

// The angle in the box (10, 10)-(110, 60), thickness 4: the slant runs w = 50 % of the built-in
// 12 pt = 6 units at 100 %, whatever the document's sizes.
TEST_F(DivisionDraw, AngleSignsDrawTheSameAngle) {
  // Half of this 24 pt entry would be 12 and put the slant's top at x = 22. The expected 16 shows
  // that the entry is not used.
  eqn.set_size_entry(0, cunit(cunit::pt, 24.0f));
  for (const cvariable* sign_class :
       {static_cast<const cvariable*>(&cvariable_angle_division_behaviour),
        static_cast<const cvariable*>(&cvariable_angle_division_variable_behaviour)}) {
    SCOPED_TRACE(sign_class->code());
    owned_tree node(sign_class->create());
    node->box = myrect(10, 10, 110, 60);
    node->code = 4;
    // The outline follows the outer edge along the base at 60, then returns on the inner edge. The
    // base's upper side is 60 - 4 = 56, and the slant is 4 wide measured horizontally, from 16 to
    // 20 at the top.
    EXPECT_EQ(drawn(*sign_class, node.get()),
              std::vector<std::string>{"stroke_and_fill_path solid/0/#000000 #000000 M 10,60 L 110,60 L 110,56 "
                                       "L 14,56 L 20,10 L 16,10 L 10,56 Z"});
    // From (10 + 6, 10) down to (10, 60 - 4 / 2), then along the base.
    EXPECT_EQ(drawn(*sign_class, node.get(), true),
              std::vector<std::string>{"polyline solid/4/#000000 16,10 10,58 110,58"});
  }
}

TEST_F(DivisionDraw, MissingNodeDrawsNothing) {
  // The casts give the braced list one element type, which the loop needs because the signs are of
  // different classes.
  for (const cvariable* sign_class :
       {static_cast<const cvariable*>(&cvariable_division_behaviour),
        static_cast<const cvariable*>(&cvariable_rdivision_behaviour),
        static_cast<const cvariable*>(&cvariable_angle_division_behaviour),
        static_cast<const cvariable*>(&cvariable_angle_division_variable_behaviour)}) {
    EXPECT_TRUE(drawn(*sign_class, nullptr).empty());
  }
}

}  // namespace
