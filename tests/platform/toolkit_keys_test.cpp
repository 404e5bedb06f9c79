/*
 * Checks the table that turns a keyboard scan code from the toolkit into the virtual key the
 * program works with. The mapping goes by the key's place on the keyboard, so the letter a layout
 * puts there plays no part.
 */
#include "platform/toolkit_keys.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace {

TEST(ToolkitKeys, ScanCodesGiveTheVirtualKeysOfTheirPlaces) {
  struct key_case {
    std::uint32_t scan_code;
    std::int32_t virtual_key;
  };
  // Letters and digits stand for themselves as their character codes. vk_menu is the Alt key, not
  // the Menu key, which is vk_apps. The last three codes have no key and give 0, including 300,
  // which must not run past the end of a table.
  const key_case cases[] = {
      {38, 'A'},
      {52, 'Z'},
      {19, '0'},
      {10, '1'},
      {49, platform::vk_grave},
      {51, platform::vk_backslash},
      {94, platform::vk_iso_extra},  // the extra key of ISO keyboards
      {135, platform::vk_apps},      // the Menu key
      {64, platform::vk_menu},
      {37, platform::vk_control},
      {66, platform::vk_capital},
      {113, platform::vk_left},
      {114, platform::vk_right},
      {111, platform::vk_up},
      {116, platform::vk_down},
      {110, platform::vk_home},
      {115, platform::vk_end},
      {22, platform::vk_back},
      {119, platform::vk_delete},
      {36, platform::vk_return},
      {23, platform::vk_tab},
      {0, 0},
      {8, 0},
      {300, 0},
  };
  for (const key_case& c : cases) EXPECT_EQ(platform::virtual_key_from_scan_code(c.scan_code), c.virtual_key) << c.scan_code;
}

}  // namespace
