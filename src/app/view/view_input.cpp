/*
 * Turns key and left-button events of the view into action values that the caller carries out;
 * nothing is edited or drawn here. The key router remembers only the Application key between press
 * and release. The click tracker carries its flags across press, move, release and double click,
 * so it must see these events in the order they happen.
 */
#include "app/view/view_input.h"

#include "app/commands/menu_tables.h"
#include "platform/virtual_keys.h"

namespace {

bool is_menu_bar_mnemonic(int key) {
  for (const menu_row& row : menu_bar(menu_set::main)) {
    const char mnemonic = caption_mnemonic(row.caption);
    if (row.level != 0 || row.kind != menu_row_kind::popup || mnemonic == 0) continue;
    // Key codes are upper-case ASCII, so a caption's 'f' has to become 'F' before the comparison.
    const int upper = mnemonic >= 'a' && mnemonic <= 'z' ? mnemonic - 'a' + 'A' : static_cast<unsigned char>(mnemonic);
    if (upper == key) return true;
  }
  return false;
}

}  // namespace

view_key_action view_key_router::press(const view_key_event& key, bool application_key) {
  view_key_action action;
  // Set before palette_key is computed, so the Application key's own press already reports the
  // palettes as active.
  if (key.virtual_key == platform::vk_apps) application_key_held_ = true;
  action.palette_key = application_key_held_ && application_key;
  if (key.virtual_key == platform::vk_escape || key.virtual_key == platform::vk_shift ||
      key.virtual_key == platform::vk_control || key.virtual_key == platform::vk_apps) {
    return action;
  }
  const std::uint8_t bits = (key.ctrl ? accel_ctrl : 0) | (key.shift ? accel_shift : 0) | (key.alt ? accel_alt : 0);
  // The accelerator table is asked before the Ctrl keys below, so a key found in both runs the
  // registry's command.
  action.command = window_key_command(menu_set::main, bits, key.virtual_key);
  if (action.command != command_none) {
    action.route = view_key_route::command;
    return action;
  }
  if (key.ctrl && !key.alt) {
    action.view = ctrl_key_command(key.virtual_key);
    if (action.view == view_command::make_clip) {
      action.route = view_key_route::command;
      action.command = command_edit_make_clip;
      // The clip goes out as a registry command, so the view command is cleared and the action
      // names one target.
      action.view = view_command::none;
      return action;
    }
    if (action.view != view_command::none) {
      action.route = view_key_route::view_command;
      return action;
    }
  }
  // Shift is not tested: Shift+Insert pastes too unless an accelerator took it above.
  action.route = !key.ctrl && !key.alt && key.virtual_key == platform::vk_insert ? view_key_route::paste
                                                                                 : view_key_route::edit;
  return action;
}

bool view_key_router::release(std::int32_t virtual_key) {
  if (virtual_key != platform::vk_apps) return false;
  application_key_held_ = false;
  return true;
}

bool view_takes_shortcut(int key, bool ctrl, bool alt) {
  if (alt && !ctrl && is_menu_bar_mnemonic(key)) return false;
  return (ctrl || alt) && key != 'Q';
}

view_clicks::press_action view_clicks::press(mypoint point, bool shift, bool in_selection) {
  if (shift) return press_action::extend;
  // A press in the selection while an earlier one is still pending falls through and starts a new
  // selection.
  if (in_selection && !drag_pending_) {
    drag_pending_ = true;
    press_point_ = point;
    return press_action::wait_for_drag;
  }
  selecting_ = true;
  drag_pending_ = false;
  return press_action::start_selecting;
}

view_clicks::move_action view_clicks::move(mypoint point, bool left_held) {
  if (drag_pending_ && left_held && point != press_point_) {
    drag_pending_ = false;
    return move_action::start_drag;
  }
  return selecting_ && left_held ? move_action::select_to : move_action::none;
}

view_clicks::release_action view_clicks::release() {
  release_action action;
  if (drag_pending_) {
    drag_pending_ = false;
    action.click = press_point_;
  }
  // The release that ends the double click only sets the stage; the next one, from the third
  // click, selects the box content and returns before the drag selection is ended.
  if (after_double_click_) {
    if (triple_click_stage_) {
      after_double_click_ = false;
      triple_click_stage_ = false;
      action.select_box_content = true;
      return action;
    }
    triple_click_stage_ = true;
  } else {
    triple_click_stage_ = false;
  }
  selecting_ = false;
  action.end_selecting = true;
  return action;
}

bool view_clicks::double_click() {
  const bool first = !after_double_click_;
  after_double_click_ = true;
  return first;
}
