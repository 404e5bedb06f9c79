/*
 * Checks the choices behind the fence dialogs without opening one. Grid positions map to fence
 * codes, and fence_type_choice keeps a left and a right position that clicks, symmetry and the
 * fence at the caret all influence. The last two tests cover the height: its caption, its read-out
 * and which controls are enabled. Expected values stand in tables, one row to a case.
 */
#include "app/dialogs/fence_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(FenceGrid, CodesAndPositionsMapBothWays) {
  // Going from position to code and back must give the same position for every real fence. The
  // empty position has the code -1, and so does anything outside the grid, while an unknown code
  // leads back to the empty position.
  for (std::int32_t p = 0; p < fence_empty_position; ++p) EXPECT_EQ(fence_position_of(fence_code_at(p)), p);
  EXPECT_EQ(fence_code_at(fence_empty_position), -1);
  EXPECT_EQ(fence_code_at(26), -1);
  EXPECT_EQ(fence_code_at(-1), -1);
  EXPECT_EQ(fence_position_of(999), fence_empty_position);
}

TEST(FenceGrid, SymmetricalLeftClicksMoveTheRightChoice) {
  struct row {
    std::int32_t clicked;
    std::int32_t right;
  };
  // Partners lie 13 apart in either direction: 4 gives 17 and 20 gives 7. Positions 11, 12 and 24
  // pair with themselves. Clicking the empty position 25 leaves 13 on the right, so the two sides
  // are not both empty.
  const row rows[] = {{4, 17}, {0, 13}, {24, 24}, {11, 11}, {12, 12}, {13, 0}, {20, 7}, {25, 13}};
  for (const row& r : rows) {
    fence_type_choice choice(nullptr, false);
    choice.click_left(r.clicked);
    EXPECT_EQ(choice.left(), r.clicked);
    EXPECT_EQ(choice.right(), r.right) << r.clicked;
  }
}

TEST(FenceGrid, BothSidesEmptyIsRefusedUnlessTheCurrentFenceChanges) {
  fence_type_choice adding(nullptr, false);
  // Symmetry must be off, or a left click would also move the right side. When the second side is
  // emptied, the other returns to its opening position: 13 on the right, 0 on the left.
  adding.set_symmetrical(false);
  adding.click_right(25);
  adding.click_left(25);
  EXPECT_EQ(adding.right(), 13);
  adding.click_right(25);
  adding.click_left(25);
  adding.click_right(25);
  EXPECT_EQ(adding.left(), 0);

  const fence_type_choice::found_fence fence{0, 3, 4, 0, false};
  fence_type_choice changing(&fence, false);
  changing.set_symmetrical(false);
  changing.click_left(25);
  changing.click_right(25);
  EXPECT_EQ(changing.left(), 25);
  EXPECT_EQ(changing.right(), 25);  // removing the fence is a change
}

TEST(FenceGrid, OpeningFollowsTheFenceAtTheCaret) {
  struct row {
    bool with_fence;
    fence_type_choice::found_fence fence;
    bool only_change;
    std::int32_t left, right;
    bool symmetrical, left_enabled, right_enabled, change, change_enabled;
  };
  // A side with code -1 opens at 25, and that side is disabled while the other stays enabled.
  // Codes 7 and 8 open at 2 and 15, which are 13 apart and so count as symmetrical. In the last
  // row only_change fixes the change box on, so it cannot be switched.
  const row rows[] = {
      {false, {}, false, 0, 13, true, true, true, false, false},
      {true, {0, 7, 8, 2, false}, false, 2, 15, true, true, true, true, true},
      {true, {0, 7, 8, 0, true}, false, 2, 15, true, true, true, false, true},  // the fence is selected
      {true, {1, 5, -1, 0, false}, false, 1, 25, false, true, false, true, true},
      {true, {2, -1, 6, 0, false}, false, 25, 14, false, false, true, true, true},
      {true, {0, 3, 4, 0, false}, true, 0, 13, true, true, true, true, false},
  };
  for (const row& r : rows) {
    const fence_type_choice choice(r.with_fence ? &r.fence : nullptr, r.only_change);
    EXPECT_EQ(choice.left(), r.left);
    EXPECT_EQ(choice.right(), r.right);
    EXPECT_EQ(choice.symmetrical(), r.symmetrical);
    EXPECT_EQ(choice.left_enabled(), r.left_enabled);
    EXPECT_EQ(choice.right_enabled(), r.right_enabled);
    EXPECT_EQ(choice.change_current(), r.change);
    EXPECT_EQ(choice.change_enabled(), r.change_enabled);
  }
  const fence_type_choice::found_fence right_only{2, -1, 6, 0, false};
  fence_type_choice choice(&right_only, false);
  // Turning symmetry on enables the side that was disabled for a fence with a right half alone.
  choice.set_symmetrical(true);
  EXPECT_TRUE(choice.left_enabled());
}

TEST(FenceGrid, HeightCaptionAndReadOut) {
  fence_type_choice choice(nullptr, false);
  EXPECT_EQ(choice.height_button_caption(), "Fence Height...");
  choice.set_level(-2);
  EXPECT_EQ(choice.height_button_caption(), "Fence Height... (-2)");
  choice.set_level(3);
  EXPECT_EQ(choice.height_button_caption(), "Fence Height... (+3)");

  // Level times increment is shared by the two ends: 3 x 2 = 6, so +3 per end and 12 + 6 = 18pt.
  // In percent, -2 x 50 = -100 gives -50 per end and 100 - 100 = 0%.
  const fence_height_readout pt = read_fence_height(3, 2, 2.0f, 2, 12.0);
  EXPECT_EQ(pt.per_end, "+3");
  EXPECT_EQ(pt.total, "18pt");
  const fence_height_readout percent = read_fence_height(-2, 1, 50.0f, 1, 12.0);
  EXPECT_EQ(percent.per_end, "-50");
  EXPECT_EQ(percent.total, "0%");
}

TEST(FenceGrid, HeightDialogEnablesTheIncrementByItsBoxAndTouchesOnlyAFenceItMay) {
  struct row {
    bool change_increment, has_fence, return_only;
    bool increment, touches_fence;
  };
  // The increment follows its box alone. The fence is touched when there is one and the dialog was
  // not opened just to return a level.
  const row rows[] = {
      {false, true, false, false, true},
      {true, true, false, true, true},
      {true, false, false, true, false},   // no fence at the caret: nothing to preview
      {false, true, true, false, false},   // opened for its level alone, from the Fence Types dialog
      {true, false, true, true, false},
  };
  for (const row& r : rows) {
    const fence_height_enables enables = fence_height_enabled(r.change_increment, r.has_fence, r.return_only);
    EXPECT_EQ(enables.increment, r.increment) << r.change_increment << r.has_fence << r.return_only;
    EXPECT_EQ(enables.touches_fence, r.touches_fence) << r.change_increment << r.has_fence << r.return_only;
  }
}

}  // namespace
