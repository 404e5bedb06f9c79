/*
 * Runs cvariable_box::draw_background against a recording canvas and compares the text records it
 * leaves. The fixture keeps one template and one registered colour, and filled() hangs a fresh
 * frame node under that template for every call. One test expects exactly one fill per style,
 * placed by the template's position. The other expects no record when the colour, the template or
 * the shape cannot be used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_box.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

constexpr std::uint32_t red_id = 130;

// A template at (100, 200)-(170, 240) whose frame of thickness 2 sits at (0, 0)-(60, 20) inside
// it: the shape's rectangle is L = 101, T = 201, R = 160 - 2, B = 220 - 2.
class BoxBackground : public testing::Test {
 protected:
  BoxBackground() : templ(ceq::create(kind_template, 0, 0)) {
    templ->box = myrect(100, 200, 170, 240);
    color_unit_t red;
    red.id = static_cast<std::int32_t>(red_id);
    red.set_name("Red");
    red.display = {255, 0, 0, 0};
    eqn.colors.add(red);
  }

  // The frame's box is relative to the template, so its left edge comes out as 100 + 0 + 2 / 2 =
  // 101. The parent link is set even when owner is null, so that case tests the argument alone.
  std::vector<std::string> filled(std::int32_t style, std::uint32_t back_color, const ceq* owner) {
    const owned_tree node(cvariable_box_behaviour.create(style));
    node->box = myrect(0, 0, 60, 20);
    node->code = 2;
    node->set_back_color(back_color);
    node->parent = templ.get();
    platform::recording_canvas canvas;
    cvariable_box::draw_background(canvas, eqn, owner, node.get());
    return canvas.records();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree templ;
};

TEST_F(BoxBackground, FillsTheWholeShapeInTheBackgroundColour) {
  const struct {
    std::int32_t style;
    const char* expected;
  } cases[] = {
      // Every side style fills the whole rectangle, whatever sides it draws.
      {0, "polygon solid/2/#ff0000 #ff0000 101,201 158,201 158,218 101,218"},
      {3, "polygon solid/2/#ff0000 #ff0000 101,201 158,201 158,218 101,218"},
      {7, "ellipse solid/2/#ff0000 #ff0000 101,201,158,218"},
      {9, "round_rect solid/2/#ff0000 #ff0000 101,201,158,218 20,20"},
      {10, "round_rect solid/2/#ff0000 #ff0000 101,201,158,218 8,8"},
      // Other shapes fill their outline's path without a stroke.
      {19, "fill_path #ff0000 M 101,201 L 158,218 L 101,218 Z"},
      {24, "fill_path #ff0000 M 130,201 L 101,210 L 130,218 L 158,210 Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const std::vector<std::string> records = filled(c.style, red_id, templ.get());
    // Stops the test before records[0] is read from an empty list.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.expected);
  }
}

TEST_F(BoxBackground, NothingWithoutAUsableColourOrATemplate) {
  EXPECT_TRUE(filled(0, 0, templ.get()).empty());
  EXPECT_TRUE(filled(0, 1, templ.get()).empty());
  // Id 131 is one the fixture never adds, so the lookup has to fail rather than fall back to
  // another colour.
  EXPECT_TRUE(filled(0, red_id + 1, templ.get()).empty());
  EXPECT_TRUE(filled(0, red_id, nullptr).empty());
  EXPECT_TRUE(filled(40, red_id, templ.get()).empty());
}

}  // namespace
