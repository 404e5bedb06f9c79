/*
 * Exercises the decisions the view takes on raw keys and mouse events, without a window: a key
 * press is routed to a command, a view command, paste or the editor, and a run of mouse events
 * becomes a drag, a selection or a click. The key router remembers between calls whether the
 * application key is held, so presses, releases and loss of focus must reach the same object in
 * order. The click tracker likewise judges moves and releases by the press or double click that
 * came before them. The shortcut check depends on its arguments alone.
 */
#include "app/view/view_input.h"

#include <gtest/gtest.h>

#include "app/commands/command_names.h"
#include "platform/virtual_keys.h"

namespace {

// Letter keys have the code of the capital letter as their virtual key, so rows pass 'W', not 'w'.
constexpr std::int32_t key(char c) { return static_cast<std::int32_t>(c); }

TEST(ViewKeys, EachKeyGoesWhereItsPrecedenceSays) {
  using to = view_key_route;
  const struct {
    const char* what;
    // The event's fields are key code, shift, ctrl and alt, in that order, and those left out are
    // false: {key('V'), false, true, true} is Ctrl+Alt+V.
    view_key_event key;
    view_key_route route;
    command_id command;
    view_command view;
  } cases[] = {
      {"escape", {platform::vk_escape}, to::none, command_none, view_command::none},
      {"shift alone", {platform::vk_shift, true}, to::none, command_none, view_command::none},
      {"ctrl alone", {platform::vk_control, false, true}, to::none, command_none, view_command::none},
      // The accelerator table comes before the view's own Ctrl keys.
      {"ctrl+W", {key('W'), false, true}, to::command, command_file_close, view_command::none},
      {"ctrl+shift+V", {key('V'), true, true}, to::command, command_edit_paste_as_text, view_command::none},
      {"shift+delete", {platform::vk_delete, true}, to::command, command_edit_cut, view_command::none},
      {"F6", {platform::vk_f6}, to::command, command_next_pane, view_command::none},
      {"ctrl+M", {key('M'), false, true}, to::command, command_edit_make_clip, view_command::none},
      {"ctrl+V", {key('V'), false, true}, to::view_command, command_none, view_command::paste},
      {"ctrl+S", {key('S'), false, true}, to::view_command, command_none, view_command::save},
      {"ctrl+shift+X", {key('X'), true, true}, to::view_command, command_none, view_command::cut},
      // With Alt a Ctrl key is no view command: it goes to the editor's tables.
      {"ctrl+alt+V", {key('V'), false, true, true}, to::edit, command_none, view_command::none},
      {"ctrl+T", {key('T'), false, true}, to::edit, command_none, view_command::none},
      {"insert", {platform::vk_insert}, to::paste, command_none, view_command::none},
      {"shift+insert", {platform::vk_insert, true}, to::paste, command_none, view_command::none},
      {"ctrl+insert", {platform::vk_insert, false, true}, to::edit, command_none, view_command::none},
      {"a letter", {key('A')}, to::edit, command_none, view_command::none},
      {"no virtual key", {0}, to::edit, command_none, view_command::none},
  };
  for (const auto& c : cases) {
    // A new router per row, so that no held key carries over from the row before.
    view_key_router router;
    const view_key_action action = router.press(c.key, true);
    EXPECT_EQ(action.route, c.route) << c.what;
    EXPECT_EQ(action.command, c.command) << c.what << ": " << command_name(action.command);
    EXPECT_EQ(action.view, c.view) << c.what;
    EXPECT_FALSE(action.palette_key) << c.what;
  }
}

TEST(ViewKeys, TheApplicationKeyGivesThePalettesTheKeysWhileHeld) {
  view_key_router router;
  EXPECT_TRUE(router.press({platform::vk_apps}, true).palette_key);
  EXPECT_TRUE(router.application_key_held());
  const view_key_action letter = router.press({key('F')}, true);
  EXPECT_TRUE(letter.palette_key);
  EXPECT_EQ(letter.route, view_key_route::edit);  // the editor still has its turn
  // The second argument switches the application key's use off for this press alone; the router
  // still counts the key as held, and releasing another key doesn't change that either.
  EXPECT_FALSE(router.press({key('F')}, false).palette_key) << "the key's use is off";
  EXPECT_FALSE(router.release(key('F')));
  EXPECT_TRUE(router.application_key_held());
  EXPECT_TRUE(router.release(platform::vk_apps));
  EXPECT_FALSE(router.press({key('F')}, true).palette_key);

  router.press({platform::vk_apps}, true);
  // Without this call the router would wait for a release it never sees and go on giving keys to
  // the palettes.
  router.focus_lost();  // its release goes to another window
  EXPECT_FALSE(router.application_key_held());
  EXPECT_FALSE(router.press({key('F')}, true).palette_key);
}

// Alt+F and Alt+H are left to the menus, but with Ctrl added Alt+F belongs to the view. Q is left
// alone with either modifier, and a key with neither is not taken here.
TEST(ViewKeys, CtrlAndAltKeysReachTheViewBeforeTheShortcuts) {
  const struct {
    const char* what;
    int key;
    bool ctrl;
    bool alt;
    bool taken;
  } cases[] = {
      {"ctrl+T", 'T', true, false, true},
      {"ctrl+Z", 'Z', true, false, true},
      {"alt+X", 'X', false, true, true},
      {"alt+F opens the File menu", 'F', false, true, false},
      {"alt+H opens the Help menu", 'H', false, true, false},
      {"ctrl+alt+F", 'F', true, true, true},
      {"ctrl+Q ends the program", 'Q', true, false, false},
      {"alt+Q", 'Q', false, true, false},
      {"plain F", 'F', false, false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(view_takes_shortcut(c.key, c.ctrl, c.alt), c.taken) << c.what;
}

TEST(ViewClicks, PressesInTheSelectionWaitToBecomeDragsOrClicks) {
  const mypoint at{10, 20};
  view_clicks clicks;
  // The arguments are the point, whether the press extends the selection, and whether it falls
  // inside the selection.
  EXPECT_EQ(clicks.press(at, false, true), view_clicks::press_action::wait_for_drag);
  EXPECT_EQ(clicks.move(at, true), view_clicks::move_action::none);  // not moved yet
  // One pixel is enough to start the drag, and it is reported once: the further move to 12 gives
  // none.
  EXPECT_EQ(clicks.move({11, 20}, true), view_clicks::move_action::start_drag);
  EXPECT_EQ(clicks.move({12, 20}, true), view_clicks::move_action::none);
  EXPECT_FALSE(clicks.release().click);

  EXPECT_EQ(clicks.press(at, false, true), view_clicks::press_action::wait_for_drag);
  // A move without a button doesn't turn the wait into a drag, so the release still counts as a
  // click.
  EXPECT_EQ(clicks.move({30, 20}, false), view_clicks::move_action::none) << "no button held";
  const view_clicks::release_action click = clicks.release();
  ASSERT_TRUE(click.click);
  EXPECT_EQ(*click.click, at);  // where it went down, not where it came up
  EXPECT_TRUE(click.end_selecting);

  // Extending wins over a press inside the selection, so the move starts no drag and the release
  // gives no click.
  EXPECT_EQ(clicks.press(at, true, true), view_clicks::press_action::extend);
  EXPECT_EQ(clicks.move({40, 20}, true), view_clicks::move_action::none);
  EXPECT_FALSE(clicks.release().click);
}

TEST(ViewClicks, DragSelectionLastsFromPressToRelease) {
  view_clicks clicks;
  EXPECT_EQ(clicks.move({1, 1}, true), view_clicks::move_action::none);
  EXPECT_EQ(clicks.press({1, 1}, false, false), view_clicks::press_action::start_selecting);
  EXPECT_EQ(clicks.move({5, 1}, true), view_clicks::move_action::select_to);
  // A move without the button selects nothing, but it doesn't end the selecting either: the
  // release still has that to report.
  EXPECT_EQ(clicks.move({6, 1}, false), view_clicks::move_action::none);
  EXPECT_TRUE(clicks.release().end_selecting);
  EXPECT_EQ(clicks.move({7, 1}, true), view_clicks::move_action::none);
}

TEST(ViewClicks, TheClickAfterADoubleClickSelectsTheBox) {
  // The toolkit's order: press, release, double click, release, press, release.
  view_clicks clicks;
  clicks.press({1, 1}, false, false);
  EXPECT_FALSE(clicks.release().select_box_content);
  EXPECT_TRUE(clicks.double_click());  // the caret goes to the point first
  const view_clicks::release_action second = clicks.release();
  EXPECT_FALSE(second.select_box_content);
  EXPECT_TRUE(second.end_selecting);
  EXPECT_EQ(clicks.press({1, 1}, false, false), view_clicks::press_action::start_selecting);
  // The press after the double click starts a selection as usual, yet its release asks for the box
  // content and leaves selecting on, so the move to 3 still extends it.
  const view_clicks::release_action third = clicks.release();
  EXPECT_TRUE(third.select_box_content);
  EXPECT_FALSE(third.end_selecting);  // the selection the press started goes on
  EXPECT_EQ(clicks.move({3, 1}, true), view_clicks::move_action::select_to);

  // Counting starts again after a triple click.
  EXPECT_FALSE(clicks.release().select_box_content);
  EXPECT_TRUE(clicks.double_click());
  EXPECT_FALSE(clicks.double_click()) << "a double click right after another keeps the caret";
}

}  // namespace
