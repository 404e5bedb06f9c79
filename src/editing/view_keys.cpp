/*
 * Turns one key press into editor calls. The shortcut and palette handlers are offered the key
 * first; if both decline, the modifiers decide between the ctrl_key and plain_key tables, whose
 * bool results become done or refused. After a table command the caret rectangle and format state
 * are refreshed, and the extending flags are cleared so that a Shift selection is driven by one
 * key press at a time.
 */
#include "editing/view_keys.h"

#include "editing/ceqn_editor.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

namespace {

using namespace platform;

// Keys the view leaves alone.
bool is_ignored(std::int32_t key) {
  return key == vk_shift || key == vk_control || key == vk_lwin || key == vk_rwin || key == vk_apps;
}

// A range test is enough because the virtual-key codes run without a gap from Page Up through End,
// Home, Left, Up and Right to Down.
bool is_movement(std::int32_t key) { return key >= vk_prior && key <= vk_down; }

void end_key(ceqn_editor& e) {
  e.extending = 0;
  e.keyboard_extending = 0;
}

// Ctrl with a key; nullopt-like `unknown` for a key without a row.
view_key_result ctrl_key(ceqn_editor& e, std::int32_t key) {
  bool ran = false;
  switch (key) {
    case vk_prior:
    case vk_home:
    case vk_up: ran = e.move_top(); break;
    case vk_next:
    case vk_end:
    case vk_down: ran = e.move_bottom(); break;
    // With Ctrl, Left and Right do what plain Home and End do, since Ctrl+Home and Ctrl+End go to
    // the top and bottom.
    case vk_left: ran = e.move_home(); break;
    case vk_right: ran = e.move_end(); break;
    case vk_delete: ran = e.delete_forward(); break;
    case 'A': ran = e.select_all(); break;
    case 'Y': ran = e.redo(); break;
    case 'Z': ran = e.undo(); break;
    default: return view_key_result::unknown;
  }
  return ran ? view_key_result::done : view_key_result::refused;
}

view_key_result plain_key(ceqn_editor& e, std::int32_t key, bool shift) {
  bool ran = false;
  switch (key) {
    case vk_back: ran = e.delete_backward(); break;
    case vk_tab: ran = shift ? e.tab_backward() : e.tab_forward(); break;
    case vk_return:
      // Shift+Return has no command here, so it is reported as unknown, not refused, and nothing
      // is inserted.
      if (shift) return view_key_result::unknown;
      ran = e.insert_return();
      break;
    case vk_prior: ran = e.move_top(); break;
    case vk_next: ran = e.move_bottom(); break;
    case vk_end: ran = e.move_end(); break;
    case vk_home: ran = e.move_home(); break;
    case vk_left: ran = e.move_left(); break;
    case vk_right: ran = e.move_right(); break;
    case vk_up: ran = e.move_up(); break;
    case vk_down: ran = e.move_down(); break;
    case vk_delete: ran = e.delete_forward(); break;
    default: return view_key_result::unknown;
  }
  return ran ? view_key_result::done : view_key_result::refused;
}

}  // namespace

view_key_result press_view_key(ceqn_editor& e, std::int32_t key) {
  if (is_ignored(key)) return view_key_result::unknown;
  // The palette handler is asked only when the shortcut handler returns false. A key taken here
  // never reaches the tables, and tab_state is not reset on this path.
  if (e.handle_shortcut_key(key) || e.handle_palette_key(key)) {
    e.update_format_state();
    e.update_caret_rect();
    e.update_goal_column();
    end_key(e);
    return view_key_result::done;
  }
  const key_state& keys = current_services().keys;
  const bool shift = keys.is_down(vk_shift);
  const bool ctrl = keys.is_down(vk_control);
  const bool alt = keys.is_down(vk_menu);
  // Shift+Page Up and Down are the document's zoom steps, Shift+Delete with a selection its Cut.
  if (shift && !ctrl && !alt && (key == vk_prior || key == vk_next)) return view_key_result::unknown;
  if (shift && !ctrl && !alt && key == vk_delete && e.has_selection != 0) return view_key_result::unknown;
  if (alt) {
    // Ctrl+Alt: the arrows are the nudge commands.
    if (key != vk_back) return view_key_result::unknown;
    // Alt+Backspace is undo, whatever Shift and Ctrl say.
    return e.undo() ? view_key_result::done : view_key_result::refused;
  }
  if (shift && is_movement(key)) {
    e.extending = 1;
    e.keyboard_extending = 1;
    // The anchor must be stored before the command moves the caret. With a selection present it
    // stays put, so repeated Shift+Right presses grow the same selection instead of starting a new
    // one at each step.
    if (e.has_selection == 0) {
      e.anchor_box = e.caret_box;
      e.anchor_node = e.caret_node;
    }
  }
  const view_key_result result = ctrl ? ctrl_key(e, key) : plain_key(e, key, shift);
  if (result == view_key_result::unknown) {
    end_key(e);
    return result;
  }
  // Only Tab keeps tab_state going; another key with a table row resets it, even when its command
  // was refused.
  if (key != vk_tab) e.tab_state = 0;
  // The selection follows the caret while Shift extends it (with Ctrl too, so that no extending
  // state outlives the key).
  if (e.extending != 0 && e.keyboard_extending != 0) e.update_selection();
  e.update_format_state();
  e.update_caret_rect();
  // Plain Up and Down keep the goal column, so that a run of vertical moves aims at the column
  // where it began. Ctrl+Up and Ctrl+Down jump to the top or bottom and do set a new one.
  if (ctrl || (key != vk_up && key != vk_down)) e.update_goal_column();
  end_key(e);
  return result;
}
