#include <gtest/gtest.h>

#include <vector>

#include "app/palettes/tab_layout.h"

namespace {

// A font 13 pixels high makes tabs 21 high; a text 40 wide makes a tab 56 wide.
constexpr int text_height = 13;

TEST(TabLayout, TwoShortTabsShareOneRowWithTheCurrentOneRaised) {
  const std::vector<int> widths = {40, 50};
  const tab_layout layout = layout_tabs(widths, text_height, myrect(0, 0, 300, 200), 0);
  EXPECT_EQ(layout.row_starts, (std::vector<int>{0, 2}));
  // Tab 0 at (4, 4) 56 wide, raised by 2 on the left, top and right.
  EXPECT_EQ(layout.tabs[0], myrect(2, 2, 62, 25));
  EXPECT_EQ(layout.labels[0], myrect(10, 4, 50, 25));
  // Tab 1 one pixel after it, not stretched.
  EXPECT_EQ(layout.tabs[1], myrect(61, 4, 127, 25));
  EXPECT_EQ(layout.labels[1], myrect(8, 4, 58, 25));
  EXPECT_EQ(layout.page, myrect(4, 29, 294, 196));
}

TEST(TabLayout, WrappedTabsAreBalancedThenStretchedToTheWidth) {
  // w = 280: four tabs of 56 fit (4 + 4 x 57 = 232), the fifth wraps; half the second row's free
  // space, (280 - 60) / 2 = 110, covers one tab of the first row but not two.
  const std::vector<int> widths = {40, 40, 40, 40, 40};
  const tab_layout layout = layout_tabs(widths, text_height, myrect(0, 0, 282, 200), 1);
  EXPECT_EQ(layout.row_starts, (std::vector<int>{0, 3, 5}));
  // Row 1: the last tab set to end at 280 (162 wide), the 108 spare pixels shared by width.
  EXPECT_EQ(layout.tabs[0], myrect(4, 4, 96, 25));
  EXPECT_EQ(layout.labels[0], myrect(26, 4, 66, 25));  // centred: (92 - 48 - 8) / 2 = 18 right
  EXPECT_EQ(layout.tabs[1], myrect(95, 2, 191, 25));   // (97, 4, 189) raised
  EXPECT_EQ(layout.tabs[2].right, 279);
  // Row 2: 164 spare pixels; the last tab ends at w - 1.
  EXPECT_EQ(layout.tabs[3], myrect(4, 25, 142, 46));
  EXPECT_EQ(layout.tabs[4].left, 143);
  EXPECT_EQ(layout.tabs[4].right, 279);
  EXPECT_EQ(layout.page, myrect(4, 50, 276, 196));
}

TEST(TabLayout, ATabWiderThanTheControlIsCut) {
  const std::vector<int> wide = {500};
  const tab_layout alone = layout_tabs(wide, text_height, myrect(0, 0, 300, 100), 1);
  EXPECT_EQ(alone.tabs[0], myrect(4, 4, 302, 25));
  EXPECT_EQ(alone.labels[0].right, 290);  // the text ends in an ellipsis there
  // The wide tab keeps the first row; the next one starts the second.
  const std::vector<int> widths = {500, 30};
  const tab_layout layout = layout_tabs(widths, text_height, myrect(0, 0, 300, 100), 1);
  EXPECT_EQ(layout.row_starts, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(layout.tabs[0].top, 4);
  EXPECT_EQ(layout.tabs[1].top, 25 - 2);
}

TEST(TabLayout, NoTabsLeaveThePageBelowOneTabHeight) {
  const tab_layout layout = layout_tabs({}, text_height, myrect(0, 0, 300, 100), 0);
  EXPECT_TRUE(layout.tabs.empty());
  EXPECT_EQ(layout.page, myrect(4, 25, 294, 96));
}

TEST(TabLayout, ThePointFindsTheRaisedTabFirst) {
  const std::vector<int> widths = {40, 50};
  const tab_layout layout = layout_tabs(widths, text_height, myrect(0, 0, 300, 200), 1);
  // x = 60 lies in tab 0 (4..60) and in raised tab 1 (59..129).
  EXPECT_EQ(tab_at(layout, 1, 60, 10).value_or(-1), 1);
  EXPECT_EQ(tab_at(layout, 1, 10, 10).value_or(-1), 0);
  EXPECT_FALSE(tab_at(layout, 1, 200, 10).has_value());
  EXPECT_FALSE(tab_at(layout, 1, 10, 100).has_value());
}

}  // namespace
