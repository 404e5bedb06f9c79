#pragma once

#include <cstdint>
#include <optional>

#include "app/commands/command_ids.h"
#include "app/view/view_rules.h"
#include "core/mypoint.h"

// A key that went down in the equation view, as plain data.
struct view_key_event {
  std::int32_t virtual_key = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Where a key of the view goes.
enum class view_key_route : std::uint8_t {
  none,          // Escape, Shift, Ctrl and the Application key do nothing more
  command,       // the registry's command (an accelerator or a key the view hands to the document)
  view_command,  // a Ctrl key the view handles itself or hands to the frame
  paste,         // Insert pastes the editor's own clipboard
  edit,          // the editor's key tables, else the key's text typed
};

struct view_key_action {
  view_key_route route = view_key_route::none;
  command_id command = command_none;
  view_command view = view_command::none;
  // The Application key is held with its use on: the palettes show their letters and take this key.
  bool palette_key = false;
};

// The view's keys: what each does, and whether the Application key is held.
class view_key_router {
 public:
  // `application_key`: the Application key's use is on (Edit > Application Key).
  view_key_action press(const view_key_event& key, bool application_key);
  // True when the Application key went up: the palettes' letters go.
  bool release(std::int32_t virtual_key);
  // Keys that go up while the view has no focus never reach it.
  void focus_lost() { application_key_held_ = false; }
  bool application_key_held() const { return application_key_held_; }

 private:
  bool application_key_held_ = false;
};

// Whether the view takes a key before the window's shortcuts. `key` is the toolkit's code, the
// upper-case ASCII letter for a letter. Ctrl and Alt keys reach the editor's key tables and the
// view's commands first, but Alt with the mnemonic of a menu of the menu bar opens that menu and Q
// goes to the window (Ctrl+Q ends the program).
bool view_takes_shortcut(int key, bool ctrl, bool alt);

// The left button's clicks in the view: a press in the selection waits to see whether it becomes a
// drag, another press starts a drag selection; a double click selects a run and the click after
// it the box's content.
class view_clicks {
 public:
  enum class press_action : std::uint8_t {
    extend,          // Shift: the selection goes to the point
    wait_for_drag,   // in the selection: a move starts a drag, a release clicks there
    start_selecting, // the caret goes to the point and a drag selects from it
  };
  press_action press(mypoint point, bool shift, bool in_selection);

  enum class move_action : std::uint8_t { none, start_drag, select_to };
  move_action move(mypoint point, bool left_held);

  struct release_action {
    std::optional<mypoint> click;  // a press in the selection that never moved: a click there
    bool select_box_content = false;
    bool end_selecting = false;  // the drag selection ends; not after a triple click
  };
  release_action release();

  // A double click; true when the caret first goes to the point (not on a double click that
  // follows another).
  bool double_click();

 private:
  bool selecting_ = false;
  bool drag_pending_ = false;
  bool after_double_click_ = false;
  bool triple_click_stage_ = false;
  mypoint press_point_;
};
