/*
 * Checks the colour helpers: switching the top byte of a colour id, reducing a colour to grey, and
 * applying that reduction only while the setting asks for it. The last test reads the setting
 * through installed test doubles; the others work on plain values.
 */
#include <gtest/gtest.h>

#include "platform/color_id.h"
#include "platform/display_color.h"
#include "platform/platform_doubles.h"

namespace {

using platform::make_colorref;

TEST(ToggleTemporaryColorId, SetsTheTopByteWhenClearAndClearsItWhenAnyBitIsSet) {
  struct toggle_case {
    unsigned id;
    unsigned toggled;
  };
  // Ids are written unsigned because those with the top bit set do not fit a positive int.
  // 0x01000005 loses its top byte and becomes 5, but toggling 5 gives 0xFF000005, so only a top
  // byte of 00 or FF survives two toggles.
  const toggle_case cases[] = {
      {0x00000000u, 0xFF000000u}, {0x00000080u, 0xFF000080u}, {0x00FFFFFFu, 0xFFFFFFFFu},
      {0xFF000080u, 0x00000080u}, {0x01000005u, 0x00000005u}, {0x80000000u, 0x00000000u},
      {0xFFFFFFFFu, 0x00FFFFFFu},
  };
  for (const auto& c : cases) {
    const int toggled = platform::toggle_temporary_color_id(static_cast<int>(c.id));
    EXPECT_EQ(static_cast<unsigned>(toggled), c.toggled) << std::hex << c.id;
    // Toggling back restores every id that had its top byte all set or all clear.
    if ((c.id >> 24) == 0 || (c.id >> 24) == 0xFF) {
      EXPECT_EQ(static_cast<unsigned>(platform::toggle_temporary_color_id(toggled)), c.id) << std::hex << c.id;
    }
  }
}

TEST(ToGrey, WeighsRedGreenAndBlueAndTruncates) {
  struct grey_case {
    platform::colorref color;
    int grey;
  };
  // The weights are 0.30, 0.59 and 0.11. For (200, 100, 50) that makes 60 + 59 + 5.5 = 124.5, cut
  // to 124.
  const grey_case cases[] = {
      {make_colorref(0, 0, 0), 0},
      {make_colorref(255, 255, 255), 255},
      {make_colorref(255, 0, 0), 76},  // 76.5
      {make_colorref(0, 255, 0), 150},  // 150.45
      {make_colorref(0, 0, 255), 28},  // 28.05
      {make_colorref(10, 20, 30), 18},  // 18.1
      {make_colorref(200, 100, 50), 124},  // 124.5: truncated, not rounded
      {make_colorref(150, 150, 150), 150},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::to_grey(c.color), make_colorref(c.grey, c.grey, c.grey)) << std::hex << c.color;
  }
}

// The weights add up to 1, so grey must stay as it is. With truncation, a floating-point sum a
// hair too low would darken a level by one.
TEST(ToGrey, KeepsEveryGreyLevel) {
  for (int level = 0; level < 256; ++level) {
    const platform::colorref grey = make_colorref(level, level, level);
    EXPECT_EQ(platform::to_grey(grey), grey) << level;
  }
}

TEST(ToDisplayColor, GreysOnlyWhileColorInGrayIsOn) {
  installed_doubles doubles;
  const platform::colorref red = make_colorref(255, 0, 0);
  EXPECT_EQ(platform::to_display_color(red), red);
  // The first check runs before this line and so relies on the setting being off in fresh doubles.
  doubles.state.settings.show_color_in_gray = 1;
  EXPECT_EQ(platform::to_display_color(red), make_colorref(76, 76, 76));
}

}  // namespace
