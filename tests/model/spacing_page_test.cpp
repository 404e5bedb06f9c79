/*
 * Checks the tables that describe the spacing pages: which entries each page shows, the order and
 * titles of the pages, and the headings and check box that a few of them carry. The tests walk the
 * same spacing_pages() list, so a change to a page can touch more than one of them.
 */
#include "model/settings/spacing_page.h"

#include <array>
#include <string_view>

#include <gtest/gtest.h>

#include "model/settings/ceqn_table.h"

namespace {

TEST(SpacingPages, EveryEntryIsOnExactlyOnePageExceptTheHiddenOnes) {
  std::array<int, ceqn_table::spacing_count> pages_showing{};
  for (const spacing_page& page : spacing_pages()) {
    for (const spacing_label& entry : page.entries) {
      ASSERT_GE(entry.index, 0) << page.class_name;
      ASSERT_LT(entry.index, ceqn_table::spacing_count) << page.class_name;
      // The index is used as a subscript here, so the two assertions above have to end the test
      // first when it is out of range.
      ++pages_showing[static_cast<std::size_t>(entry.index)];
    }
  }
  // A new spacing entry has to go on one page or into this list. Entry 143 counts as hidden
  // although CPageScript2 uses it for its check box, because the tally covers page entries alone.
  constexpr std::array hidden = {38, 52, 53, 54, 123, 133, 134, 140, 141, 142, 143};
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) {
    const bool is_hidden = std::ranges::find(hidden, i) != hidden.end();
    EXPECT_EQ(pages_showing[static_cast<std::size_t>(i)], is_hidden ? 0 : 1) << "entry " << i;
  }
}

TEST(SpacingPages, PagesInDialogOrder) {
  const auto pages = spacing_pages();
  ASSERT_EQ(pages.size(), 17u);
  EXPECT_STREQ(pages[0].title, "Fences and Vertical Bars");
  EXPECT_STREQ(pages[0].class_name, "CPageFence");
  EXPECT_EQ(pages[0].entries[2].index, 61);
  EXPECT_STREQ(pages[0].entries[4].label, "Line thinkness");
  EXPECT_STREQ(pages[16].class_name, "CPageEnlarging");
  EXPECT_STREQ(pages[16].entries[2].label, "Variable Integrals");
}

TEST(SpacingPages, HeadingsAndCheckBox) {
  for (const spacing_page& page : spacing_pages()) {
    const std::string_view name = page.class_name;
    for (const spacing_label& entry : page.entries) {
      const bool template_accent =
          name == "CPageAccent" && entry.index >= 108 && entry.index <= 111;
      if (template_accent) {
        EXPECT_STREQ(entry.heading, "Template Accents") << entry.index;
      } else {
        EXPECT_EQ(entry.heading, nullptr) << entry.index;
      }
    }
    if (name == "CPageScript2") {
      EXPECT_EQ(page.check_box_index, 143);
      EXPECT_STREQ(page.check_box_label,
                   "Apply Char's 'Sub/Superscript Bfr gaps' for Under/Over Bars");
    } else {
      // An index of -1 stands for a page without a check box.
      EXPECT_EQ(page.check_box_index, -1) << name;
    }
  }
  const auto choices = baseline_location_labels();
  ASSERT_EQ(choices.size(), 6u);
  EXPECT_STREQ(choices[0], "First line's baseline");
  EXPECT_STREQ(choices[5], "Baseline Displacement value");
}

}  // namespace
