#pragma once

#include <array>

#include "app/commands/command_ids.h"
#include "app/commands/command_registry.h"

// What the palette items of the View and Window menus read of the bars and the settings.
struct palette_menu_state {
  bool palettes_opened = false;  // a palette was torn off since the start or the last Close all
  bool palette_window = false;   // one of the palette bars has a window
  bool palettes_hidden = false;
  int list_scale = 100;  // percent
  int window_scale = 150;
  int stored_view_type = 1;  // the look the next start takes: 0 legacy, 1 light grey, 2 dark grey
};

// The palette size items: the scale each sets (the floating palettes' or the docked lists') and
// its percent.
struct palette_scale_item {
  command_id id;
  int percent;
  bool window;
};

inline constexpr std::array<palette_scale_item, 8> palette_scale_items = {{
    {command_palette_list_100, 100, false},
    {command_palette_list_150, 150, false},
    {command_palette_list_200, 200, false},
    {command_palette_list_300, 300, false},
    {command_palette_window_100, 100, true},
    {command_palette_window_150, 150, true},
    {command_palette_window_200, 200, true},
    {command_palette_window_300, 300, true},
}};

// The palette look items and the look each stores for the next start.
struct palette_view_item {
  command_id id;
  int view_type;
};

inline constexpr std::array<palette_view_item, 3> palette_view_items = {{
    {command_palette_legacy_view, 0},
    {command_palette_light_gray_view, 1},
    {command_palette_dark_gray_view, 2},
}};

// The enabling and check mark of a palette item (Hide all and Close all Detached Palettes, the
// sizes, the looks); another command's state is left as it comes.
void palette_item_state(command_id id, const palette_menu_state& state, command_ui& ui);

// Whether a palette item shows in its menu while this look runs: the legacy look has no 300 % set.
bool palette_item_shown(command_id id, int running_view_type);
