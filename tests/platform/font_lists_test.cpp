#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/installed_fonts.h"
#include "platform/missing_fonts.h"
#include "platform/platform_doubles.h"

namespace {

TEST(IsFontInstalled, MatchesInstalledFamiliesExactly) {
  installed_doubles doubles;
  // Unsorted, as the system lists them; the first name orders after the middle one.
  doubles.state.installed_fonts.assign({"Times New Roman", "Arial", "QJ Math", "Courier New", "DejaVu Sans"});
  struct face_case {
    const char* face;
    bool installed;
  };
  const face_case cases[] = {
      {"Times New Roman", true}, {"Arial", true},       {"QJ Math", true},  {"DejaVu Sans", true},
      {"arial", false},          {"Arial ", false},     {"Aria", false},    {"", false},
      {"Symbol", false},         {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::is_font_installed(c.face), c.installed) << (c.face != nullptr ? c.face : "(null)");
  }
}

TEST(IsFontInstalled, NothingIsInstalledUntilTheListIsFilled) {
  installed_doubles doubles;
  EXPECT_FALSE(platform::is_font_installed("Arial"));
}

// Listing the families sets up the system's fonts: a family the shortcut knows is answered without
// it, any other lists them once, and a copy of the state shares the list.
TEST(IsFontInstalled, TheFamiliesAreListedOnFirstNeedOnly) {
  installed_doubles doubles;
  int listings = 0;
  doubles.state.installed_fonts.assign_on_first_need(
      [&listings] {
        ++listings;
        return std::vector<std::string>{"Liberation Serif", "QJ Math"};
      },
      [](std::string_view family) { return family == "QJ Math" || family == "QJ Own"; });
  EXPECT_TRUE(platform::is_font_installed("QJ Math"));
  EXPECT_TRUE(platform::is_font_installed("QJ Own"));
  EXPECT_EQ(listings, 0);
  EXPECT_TRUE(platform::is_font_installed("Liberation Serif"));
  EXPECT_FALSE(platform::is_font_installed("Times New Roman"));
  const platform::installed_font_list copy = doubles.state.installed_fonts;
  EXPECT_FALSE(copy.contains("Arial"));
  EXPECT_FALSE(copy.empty());
  EXPECT_EQ(listings, 1);
}

TEST(MissingFontList, JoinsFacesWithCommaAndBlankUntilCleared) {
  platform::missing_font_list missing;
  EXPECT_TRUE(missing.empty());
  missing.add("QJ Math");
  EXPECT_EQ(missing.text(), "QJ Math");
  missing.add("Symbol");
  missing.add("Wingdings");
  EXPECT_EQ(missing.text(), "QJ Math, Symbol, Wingdings");
  missing.clear();
  EXPECT_TRUE(missing.empty());
  missing.add("Symbol");
  EXPECT_EQ(missing.text(), "Symbol");
}

}  // namespace
