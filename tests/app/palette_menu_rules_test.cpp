/*
 * Checks which palette menu items are enabled, checked and shown for given palette bars and stored
 * settings. Each row of the case table pairs a state with a command, and the loop has
 * palette_item_state fill in a command_ui, whose two flags are compared with the row. A second
 * test walks palette_scale_items to see which sizes each look offers.
 */
#include "app/palettes/palette_menu_rules.h"

#include <gtest/gtest.h>

namespace {

palette_menu_state opened_hidden() {
  palette_menu_state state;
  state.palettes_opened = true;
  state.palette_window = true;
  state.palettes_hidden = true;
  return state;
}

TEST(PaletteMenuRules, ItemsFollowTheBarsAndTheSettings) {
  palette_menu_state never_opened;
  palette_menu_state opened_without_window = opened_hidden();
  opened_without_window.palette_window = false;
  // The list and window sizes differ, so a rule that reads the wrong one fails: list 200 % is
  // checked while window 200 % is not.
  palette_menu_state sizes;
  sizes.list_scale = 200;
  sizes.window_scale = 300;
  sizes.stored_view_type = 2;
  const struct {
    const char* what;
    palette_menu_state state;
    command_id id;
    bool enabled;
    bool checked;
  } cases[] = {
      {"hide all, none ever opened", never_opened, command_window_hide_detached_palettes, false, false},
      {"hide all, opened and hidden", opened_hidden(), command_window_hide_detached_palettes, true, true},
      {"hide all, no palette window", opened_without_window, command_window_hide_detached_palettes, false, true},
      {"close all, none ever opened", never_opened, command_window_close_detached_palettes, false, false},
      {"close all, opened", opened_without_window, command_window_close_detached_palettes, true, false},
      {"list 200 %", sizes, command_palette_list_200, true, true},
      {"list 300 %", sizes, command_palette_list_300, true, false},
      {"window 300 %", sizes, command_palette_window_300, true, true},
      {"window 200 %", sizes, command_palette_window_200, true, false},
      {"light look stored", never_opened, command_palette_light_gray_view, true, true},
      {"legacy look not stored", never_opened, command_palette_legacy_view, true, false},
      // The dark look cannot be chosen, but a stored one shows its check mark.
      {"dark look stored", sizes, command_palette_dark_gray_view, false, true},
      {"another command", opened_hidden(), command_edit_copy, true, false},
  };
  for (const auto& c : cases) {
    // A new object for each row keeps one case's flags from leaking into the next.
    command_ui ui;
    palette_item_state(c.id, c.state, ui);
    EXPECT_EQ(ui.enabled, c.enabled) << c.what;
    EXPECT_EQ(ui.checked, c.checked) << c.what;
  }
}

TEST(PaletteMenuRules, TheLegacyLookHasNoThreeHundredPercentItems) {
  for (const palette_scale_item& item : palette_scale_items) {
    // Look 0 hides the 300 % entries, while look 1 shows every listed size.
    EXPECT_EQ(palette_item_shown(item.id, 0), item.percent != 300) << item.percent;
    EXPECT_TRUE(palette_item_shown(item.id, 1)) << item.percent;
  }
}

}  // namespace
