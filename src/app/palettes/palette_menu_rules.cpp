/*
 * Works out the check mark and enabling of a palette command, and whether its item shows, from
 * plain values alone; the two detached-palette commands return early, the rest are looked up in
 * the header's tables.
 */
#include "app/palettes/palette_menu_rules.h"

void palette_item_state(command_id id, const palette_menu_state& state, command_ui& ui) {
  switch (id) {
    case command_window_hide_detached_palettes:
      ui.enabled = state.palettes_opened && state.palette_window;
      ui.checked = state.palettes_hidden;
      return;
    case command_window_close_detached_palettes: ui.enabled = state.palettes_opened; return;
    default: break;
  }
  for (const palette_scale_item& item : palette_scale_items) {
    // Only the check mark is set, so enabled stays as passed in. With list_scale 150 the 150 %
    // list item is checked.
    if (item.id == id) ui.checked = (item.window ? state.window_scale : state.list_scale) == item.percent;
  }
  for (const palette_view_item& item : palette_view_items) {
    if (item.id != id) continue;
    // The dark look cannot be chosen; a stored one still shows its check mark.
    ui.enabled = item.view_type != 2;
    ui.checked = state.stored_view_type == item.view_type;
  }
}

bool palette_item_shown(command_id id, int running_view_type) {
  return running_view_type != 0 || (id != command_palette_list_300 && id != command_palette_window_300);
}
