/*
 * Checks the five-point outlines of arrowheads, first as plain shapes and then inside glyph
 * objects. The shape tests compare the defaults and the two builders with outlines worked out by
 * hand, and the preset table with its own mirror images. The glyph tests load the same shapes to
 * look at copying, rebuilding and indexing.
 */
#include "model/settings/arrowhead.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "model/settings/ceqn_table.h"

namespace {

TEST(Arrowhead, DefaultHeads) {
  const arrowhead_shape left = {33, 120, 80, {{{80, 47}, {120, 80}, {0, 40}, {120, 0}, {80, 33}}}};
  const arrowhead_shape right = {33, 120, 80, {{{40, 33}, {0, 0}, {120, 40}, {0, 80}, {40, 47}}}};
  EXPECT_EQ(ceqn_table::default_left_arrowhead(), left);
  EXPECT_EQ(ceqn_table::default_right_arrowhead(), right);
}

// The arguments run height, width, notch, thickness, value. The right head measures its notch from
// the other side: 100 - 60 = 40.
TEST(Arrowhead, BuiltHeadsHalveTowardZero) {
  // Odd height and thickness: (81 + 15) / 2 = 48, 81 / 2 = 40, (81 - 15) / 2 = 33.
  const arrowhead_shape left = make_left_arrowhead(81, 100, 60, 15, 28);
  const arrowhead_shape left_expected = {28, 100, 81, {{{60, 48}, {100, 81}, {0, 40}, {100, 0}, {60, 33}}}};
  EXPECT_EQ(left, left_expected);
  const arrowhead_shape right = make_right_arrowhead(81, 100, 60, 15, 28);
  const arrowhead_shape right_expected = {28, 100, 81, {{{40, 33}, {0, 0}, {100, 40}, {0, 81}, {40, 48}}}};
  EXPECT_EQ(right, right_expected);
}

TEST(Arrowhead, RightHeadWithTheNotchBeyondTheWidth) {
  // The notch lies past the barbs: the tail starts at 0 and the tip at the notch.
  const arrowhead_shape right = make_right_arrowhead(60, 70, 100, 8, 28);
  const arrowhead_shape expected = {28, 70, 60, {{{0, 26}, {30, 0}, {100, 30}, {30, 60}, {0, 34}}}};
  EXPECT_EQ(right, expected);
}

TEST(Arrowhead, PresetsAreMirrorPairs) {
  const auto presets = arrowhead_presets();
  ASSERT_EQ(presets.size(), 11u);
  for (std::size_t row = 0; row < presets.size(); ++row) {
    const arrowhead_shape& left = presets[row].left;
    const arrowhead_shape& right = presets[row].right;
    EXPECT_EQ(left.value, right.value) << row;
    EXPECT_EQ(left.width, right.width) << row;
    EXPECT_EQ(left.height, right.height) << row;
    // The farther of notch and barb is the full length, so a notch beyond the width works too. The
    // default left head has reach 120, which turns (80, 47) into (40, 33).
    const std::int32_t reach = std::max(left.points[0].x, left.points[1].x);
    for (std::size_t i = 0; i < arrowhead_shape::point_count; ++i) {
      // Both axes flip, so equal indices match. The tip fits only at even heights: at 81 its y of
      // 40 would mirror to 41.
      const arrowhead_point mirrored = {reach - left.points[i].x, left.height - left.points[i].y};
      EXPECT_EQ(right.points[i], mirrored) << "row " << row << " point " << i;
    }
  }
  // The loop compares the sides only with each other; these literals tie the table to fixed
  // numbers.
  EXPECT_EQ(presets[6].left.points[0], (arrowhead_point{100, 26}));
  EXPECT_EQ(presets[10].right.points[4], (arrowhead_point{31, 57}));
}

}  // namespace

namespace {

TEST(CeqnGlyph, BuildsFromShapesAndCopiesDeeply) {
  ceqn_glyph glyph(ceqn_table::default_left_arrowhead());
  EXPECT_EQ(glyph.count(), 5);
  EXPECT_EQ(glyph.value(), 33);
  EXPECT_EQ(glyph.width(), 120);
  EXPECT_EQ(glyph.height(), 80);
  EXPECT_EQ(glyph.point(0), mypoint(80, 47));
  EXPECT_EQ(glyph.point(4), mypoint(80, 33));

  ceqn_glyph copy;
  copy.copy_from(glyph);
  // Rebuilding the source after the copy shows that the two share no points.
  glyph.make_right_arrowhead(80, 120, 80, 14, 33);
  EXPECT_EQ(glyph, ceqn_glyph(ceqn_table::default_right_arrowhead()));
  EXPECT_EQ(copy, ceqn_glyph(ceqn_table::default_left_arrowhead()));
}

TEST(CeqnGlyph, OutlinesOfAnyLengthAndPointsOutsideThem) {
  const ceqn_glyph read(28, 80, 60, {{0, 0}, {80, 30}, {0, 60}});
  EXPECT_EQ(read.count(), 3);
  EXPECT_EQ(read.point(2), mypoint(0, 60));
  EXPECT_EQ(read.point(3), mypoint());
  EXPECT_EQ(ceqn_glyph().count(), 0);
  EXPECT_EQ(ceqn_glyph().point(0), mypoint());
}

}  // namespace
