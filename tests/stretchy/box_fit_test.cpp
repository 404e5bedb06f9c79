/*
 * Checks how fit_size turns the size of a content box into the frame's box, baseline and
 * thickness, and how far it shifts the content sideways. The fixture's frame() builds a small tree
 * of template, content and frame, since fit_size needs the frame's parent as well as the content.
 * Tests change the equation's settings before calling fit_size and then read the results from the
 * nodes. The last test calls box_polygon_width directly, without a tree.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_box_shape.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// A framed-box template at 12 points holding a content box and a frame of one style. With the
// built-in settings at 100 %: height 10.2, depth 1.8, side gap 1.2, minimum gap 1.2, circle gap
// 1.2, corner side gap 2.4; both stroke settings lie in (0, 1], so t = ct = 1.
class BoxFit : public testing::Test {
 protected:
  // Links the content as the template's first child and the frame as its next sibling. Both are
  // released from their own holders, so from here on the tree under parent is what holds them.
  // Each call replaces parent and content, so pointers from an earlier call must not be used
  // afterwards.
  ceq* frame(std::int32_t style, int content_width, int ascent, int descent) {
    parent = ceq::create(kind_template, 0, 0);
    content = ceq::create(kind_box, 0, 0).release();
    content->box = myrect(0, 0, content_width, ascent + descent);
    content->extent = content->box;
    content->baseline = ascent;
    ceq* const node = cvariable_box_behaviour.create(style).release();
    parent->child = content;
    content->parent = parent.get();
    content->next = node;
    node->prev = content;
    node->parent = parent.get();
    return node;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent;
  ceq* content = nullptr;
};

// One row gives the style and content width, then what fit_size must leave behind: the frame's box
// and baseline, and the content's new left edge. The content's height is the same for all rows, so
// differences come from the style and the width.
struct fit_case {
  const char* rule;
  std::int32_t style;
  int content_width;
  myrect frame_box;
  int baseline;
  int content_left;
};

// Content 10 above and 4 below its baseline, so asc + gap = 11.2 beats the height 10.2 and
// dsc + gap = 5.2 beats the depth: baseline round(11.2 + 1) = 12, bottom round(5.2 + 12 + 1) = 18.
TEST_F(BoxFit, EachGroupSizesTheFrameAndPlacesTheContent) {
  const fit_case cases[] = {
      {"rectangle: round(20 + 2 + 2.4), content at round(1 + 1.2)", 0, 20, {0, 0, 24, 18}, 12, 2},
      {"sides only reserve the rectangle's space", 5, 20, {0, 0, 24, 18}, 12, 2},
      {"outside 0-36: a rectangle", 40, 20, {0, 0, 24, 18}, 12, 2},
      {"circle: a square of the bottom; 18 - 11 = 7 centred by rounding", 7, 11, {0, 0, 18, 18}, 12, 4},
      {"circle narrower than the content moves right by round(2 / 2)", 7, 20, {1, 0, 19, 18}, 12, 0},
      {"circle: round(3 / 2) for content 21 wide", 7, 21, {2, 0, 20, 18}, 12, 0},
      {"ellipse: round(20 + 4.8 + 2), content at round(2.4 + 1)", 8, 20, {0, 0, 27, 18}, 12, 3},
      {"corner: round(20 + 4.8 + 2), baseline trunc(12.2)", 10, 20, {0, 0, 27, 18}, 12, 3},
      {"triangle 18 takes the content width", 18, 40, {0, 0, 47, 18}, 12, 3},
      {"equilateral upright: round(36 / 1.73205) = 21, (21 - 11) / 2", 16, 11, {0, 0, 21, 18}, 12, 5},
      {"equilateral whatever the content width", 20, 11, {0, 0, 21, 18}, 12, 5},
      {"equilateral sideways: round(18 * 1.73205 / 2) = 16, 5 / 2 halved", 21, 11, {0, 0, 16, 18}, 12, 2},
      {"slanted: as corner wide, content at 3", 25, 20, {0, 0, 27, 18}, 12, 3},
      {"pentagon: r = trunc(9 + 0.86) = 9, x from -8 to 9, 17 + 1; 7 / 2", 29, 11, {0, 0, 18, 18}, 12, 3},
      {"star sized as the pentagon", 36, 11, {0, 0, 18, 18}, 12, 3},
      {"hexagon: r = 9, x from -7 to 8, 15 + 1; 5 / 2", 30, 11, {0, 0, 16, 18}, 12, 2},
      {"octagon: at least the bottom; 7 / 2", 35, 11, {0, 0, 18, 18}, 12, 3},
      {"octagon: wide content gives round(20 + 2 + 2.4)", 35, 20, {0, 0, 24, 18}, 12, 2},
  };
  for (const fit_case& c : cases) {
    SCOPED_TRACE(c.rule);
    ceq* const node = frame(c.style, c.content_width, 10, 4);
    cvariable_box_behaviour.fit_size(eqn, node, content);
    EXPECT_EQ(node->box, c.frame_box);
    EXPECT_EQ(node->extent, c.frame_box);
    EXPECT_EQ(node->baseline, c.baseline);
    // The thickness is stored in the node's code, the same field the drawing tests fill by hand.
    EXPECT_EQ(node->code, 1u);
    EXPECT_EQ(content->box.left, c.content_left);
  }
}

// At 150 % the gaps are 1.8 and the height 15.3; content 14 above and 4 below its baseline.
TEST_F(BoxFit, CornerGroupTruncatesTheBaselineWhereTheRectangleRounds) {
  eqn.view_rate = 150;
  ceq* node = frame(0, 20, 14, 4);
  cvariable_box_behaviour.fit_size(eqn, node, content);
  // round(15.8 + 1) = 17; round(5.8 + 17 + 1) = 24.
  EXPECT_EQ(node->baseline, 17);
  EXPECT_EQ(node->box.bottom, 24);

  // The corner style's lower baseline carries on into its bottom edge: 4 + 1.8 + 1 + 16 = 22.8
  // gives 23, while the rectangle adds the same 6.8 to 17 and gets 24.
  node = frame(12, 20, 14, 4);
  cvariable_box_behaviour.fit_size(eqn, node, content);
  // trunc(15.8 + 1) = 16; round(4 + 1.8 + 1 + 16) = 23; round(20 + 7.2 + 2) = 29.
  EXPECT_EQ(node->baseline, 16);
  EXPECT_EQ(node->box, myrect(0, 0, 29, 23));
}

// A setting above zero is rounded but never falls below 1, so 0.05 gives 1 and 2.6 gives 3. Zero
// or a negative setting gives 0, which means no frame line.
TEST_F(BoxFit, ThicknessSettingsBelowOneUnitGiveOneAndNotAboveZeroGiveNone) {
  const struct {
    float frame_points;
    float circle_points;
    std::uint32_t rectangle;
    std::uint32_t circle;
  } cases[] = {
      {0.05f, 0.05f, 1, 1},
      {0.0f, -1.0f, 0, 0},
      {2.6f, 1.4f, 3, 1},
  };
  for (const auto& c : cases) {
    // Spacing 45 drives the rectangle and spacing 135 the ellipse. The last row gives them
    // different results, 3 and 1, so reading the wrong setting would show.
    eqn.set_spacing(45, cunit(cunit::pt, c.frame_points));
    eqn.set_spacing(135, cunit(cunit::pt, c.circle_points));
    ceq* node = frame(0, 20, 10, 4);
    cvariable_box_behaviour.fit_size(eqn, node, content);
    EXPECT_EQ(node->code, c.rectangle) << c.frame_points;
    node = frame(8, 20, 10, 4);
    cvariable_box_behaviour.fit_size(eqn, node, content);
    EXPECT_EQ(node->code, c.circle) << c.circle_points;
  }
}

// A successful fit of style 0 would give the frame a box and move the content to 2, so an empty
// box and a left edge of 0 prove that nothing was written.
TEST_F(BoxFit, MissingPartsLeaveEverythingAlone) {
  ceq* const node = frame(0, 20, 10, 4);
  cvariable_box_behaviour.fit_size(eqn, node, nullptr);
  cvariable_box_behaviour.fit_size(eqn, nullptr, content);
  EXPECT_EQ(node->box, myrect());
  EXPECT_EQ(content->box.left, 0);

  // This frame has no parent while the content is still valid, so the missing template alone must
  // stop the fit.
  const owned_tree orphan(cvariable_box_behaviour.create(0));
  cvariable_box_behaviour.fit_size(eqn, orphan.get(), content);
  EXPECT_EQ(orphan->box, myrect());
  EXPECT_EQ(content->box.left, 0);
}

TEST(BoxPolygon, WidthRoundsHalvesUpAndCountsTheCentre) {
  // cos 30° * 9 = 7.79: +8 on the right, round(-7.79) = -7 on the left.
  EXPECT_EQ(box_polygon_width(9, 1.5707963267948966, 6), 15);
  // A single vertex straight down still spans 0 to its x.
  EXPECT_EQ(box_polygon_width(10, 0.0, 1), 10);
  // Without vertices only the centre counts, and the width is 0.
  EXPECT_EQ(box_polygon_width(10, 0.0, 0), 0);
}

}  // namespace
