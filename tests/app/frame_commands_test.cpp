/*
 * Checks that each frame command calls its own window operation and that the menu items follow the
 * state of the windows, bars and palettes. A recording host takes the place of the real window:
 * the registry asks it for its state, and a command that runs adds a text to its list of calls.
 * The commands are registered once for each test, before the test sets the state, so the handlers
 * must read the state at every query and not keep a copy.
 */
#include "app/commands/frame_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/command_names.h"
#include "app/commands/command_registry.h"

namespace {

// Records what the commands ask of the window, by name.
class recording_frame final : public frame_commands_host {
 public:
  // The tests write shown and palettes directly, and the commands see them through state() and
  // palette_state(), so a change takes effect at the next query.
  frame_state shown;
  palette_menu_state palettes;
  std::vector<std::string> calls;

  frame_state state() const override { return shown; }
  palette_menu_state palette_state() const override { return palettes; }
  void new_window() override { calls.emplace_back("new"); }
  void file_open() override { calls.emplace_back("open"); }
  void close_window() override { calls.emplace_back("close"); }
  void save_window() override { calls.emplace_back("save"); }
  void save_window_as() override { calls.emplace_back("save as"); }
  void save_copy_as() override { calls.emplace_back("save copy as"); }
  void print_preview() override { calls.emplace_back("print preview"); }
  void print_window() override { calls.emplace_back("print"); }
  void close_all() override { calls.emplace_back("close all"); }
  void print_setup() override { calls.emplace_back("print setup"); }
  void exit() override { calls.emplace_back("exit"); }
  void cascade_windows() override { calls.emplace_back("cascade"); }
  void tile_windows() override { calls.emplace_back("tile"); }
  void next_window() override { calls.emplace_back("next"); }
  void previous_window() override { calls.emplace_back("previous"); }
  void toggle_status_bar() override { calls.emplace_back("status bar"); }
  void toggle_math_input_panel() override { calls.emplace_back("math input"); }
  // The number of the bar is part of the recorded text, so the expected "bar 0" to "bar 3" depend
  // on the order of the values in frame_bar.
  void toggle_bar(frame_bar bar) override { calls.push_back("bar " + std::to_string(static_cast<int>(bar))); }
  void toggle_detached_palettes() override { calls.emplace_back("hide palettes"); }
  void close_detached_palettes() override { calls.emplace_back("close palettes"); }
  void reset_floating_locations() override { calls.emplace_back("reset locations"); }
  // One handler serves both kinds of scale. The first word of the text keeps them apart, so a list
  // command that set the window scale would be noticed.
  void set_palette_scale(const palette_scale_item& item) override {
    calls.push_back((item.window ? "window scale " : "list scale ") + std::to_string(item.percent));
  }
  void store_palette_view(const palette_view_item& item) override {
    calls.push_back("view " + std::to_string(item.view_type));
  }
  void check_for_update() override { calls.emplace_back("update check"); }
  void show_about() override { calls.emplace_back("about"); }
};

// A state in which a document window, the math input panel and all bars are there, so that no
// command is disabled for lack of one. The single-window flag keeps its default, and the palette
// state is separate and must be set by the test.
frame_state everything_there() {
  frame_state state;
  state.has_document_window = true;
  state.status_bar_shown = true;
  state.math_input_available = true;
  for (bar_state& bar : state.bars) bar = bar_state{true, true};
  return state;
}

// The test framework makes a new fixture object for each test, so no recorded calls or state carry
// over from one to the next.
class FrameCommands : public testing::Test {
 protected:
  // Both members are declared below but are constructed before this body runs. The registered
  // commands go on using frame, and since registry is declared after it, registry is destroyed
  // first.
  FrameCommands() { register_frame_commands(registry, frame); }

  // The text passed here is only a label for the item; the tests look at the enabled and checked
  // states.
  command_ui ui_of(command_id id) const { return registry.state(id, "item"); }

  recording_frame frame;
  command_registry registry;
};

TEST_F(FrameCommands, EachCommandReachesItsOwnHandler) {
  // A disabled command does not run, so everything has to be there for all cases to reach their
  // handlers. The two palette flags are needed for the items that hide and close the detached
  // palettes.
  frame.shown = everything_there();
  frame.palettes.palettes_opened = true;
  frame.palettes.palette_window = true;
  const struct {
    command_id id;
    const char* call;
  } cases[] = {
      {command_file_new, "new"},
      {command_file_open, "open"},
      {command_file_close, "close"},
      {command_file_close_all, "close all"},
      {command_file_save, "save"},
      {command_file_save_as, "save as"},
      // Update saves the equation where it came from, as Save does.
      {command_file_update, "save"},
      {command_file_save_copy_as, "save copy as"},
      {command_file_print_preview, "print preview"},
      {command_file_print, "print"},
      {command_file_print_setup, "print setup"},
      {command_app_exit, "exit"},
      {command_window_cascade, "cascade"},
      {command_window_tile, "tile"},
      {command_next_pane, "next"},
      {command_previous_pane, "previous"},
      {command_window_status_bar, "status bar"},
      {command_window_math_input_panel, "math input"},
      {command_window_main_toolbar, "bar 0"},
      {command_window_template_bar, "bar 1"},
      {command_window_symbol_bar, "bar 2"},
      {command_window_tab_bar, "bar 3"},
      {command_window_hide_detached_palettes, "hide palettes"},
      {command_window_close_detached_palettes, "close palettes"},
      {command_window_reset_floating_locations, "reset locations"},
      {command_palette_list_150, "list scale 150"},
      {command_palette_window_300, "window scale 300"},
      {command_palette_legacy_view, "view 0"},
      {command_palette_light_gray_view, "view 1"},
      {command_help_check_for_update, "update check"},
      {command_app_about, "about"},
  };
  for (const auto& c : cases) {
    // The list is compared as a whole, so calls left from the case before would fail this one. The
    // same comparison catches a command that calls a second operation besides its own.
    frame.calls.clear();
    EXPECT_TRUE(registry.run(c.id)) << c.call;
    EXPECT_EQ(frame.calls, std::vector<std::string>{c.call}) << c.call;
  }
}

TEST_F(FrameCommands, ItemsFollowTheWindowsAndBars) {
  // The default state has no document window, no bars and no math input panel.
  frame_state none;
  frame_state single = everything_there();
  // The single-window state keeps everything else available, so New and Open are disabled by the
  // mode alone, while Save still works.
  single.single_window = true;
  frame_state hidden = everything_there();
  hidden.status_bar_shown = false;
  hidden.bars[static_cast<std::size_t>(frame_bar::symbol_bar)].shown = false;
  // A bar not made yet shows no check mark, whatever its last state was.
  frame_state unmade = everything_there();
  // The bar keeps its shown flag here, so the case tells apart an item that reads only that flag
  // and one that also asks whether the bar exists.
  unmade.bars[static_cast<std::size_t>(frame_bar::tab_bar)].present = false;
  // Some items need no document window: Print Setup and Cascade stay enabled without one, unlike
  // Save and Close All. The hidden state has one bar off and the others on, which shows that each
  // item reads the entry of its own bar.
  const struct {
    const char* what;
    frame_state state;
    command_id id;
    bool enabled;
    bool checked;
  } cases[] = {
      {"new without windows", none, command_file_new, true, false},
      {"new in the single-window mode", single, command_file_new, false, false},
      {"open in the single-window mode", single, command_file_open, false, false},
      {"save without a window", none, command_file_save, false, false},
      {"update without a window", none, command_file_update, false, false},
      {"close all without a window", none, command_file_close_all, false, false},
      {"print preview without a window", none, command_file_print_preview, false, false},
      {"save in the single-window mode", single, command_file_save, true, false},
      {"print setup without a window", none, command_file_print_setup, true, false},
      {"recent file placeholder", single, command_file_recent_file, false, false},
      {"cascade without a window", none, command_window_cascade, true, false},
      {"status bar shown", single, command_window_status_bar, true, true},
      {"status bar hidden", hidden, command_window_status_bar, true, false},
      {"math input unavailable", none, command_window_math_input_panel, false, false},
      {"math input available", single, command_window_math_input_panel, true, false},
      {"symbol bar shown", single, command_window_symbol_bar, true, true},
      {"symbol bar hidden", hidden, command_window_symbol_bar, true, false},
      {"template bar beside a hidden one", hidden, command_window_template_bar, true, true},
      {"tab bar not made", unmade, command_window_tab_bar, false, false},
      {"tool bar not made", none, command_window_main_toolbar, false, false},
  };
  for (const auto& c : cases) {
    frame.shown = c.state;
    const command_ui ui = ui_of(c.id);
    EXPECT_EQ(ui.enabled, c.enabled) << c.what;
    EXPECT_EQ(ui.checked, c.checked) << c.what;
  }
}

TEST_F(FrameCommands, DisabledCommandsDoNotReachTheWindow) {
  // Only this flag is set and the rest of the state is the default, so the commands below are
  // disabled for different reasons: New and Open by the mode, Save and Print for want of a
  // document window, and the others because their panel, bar or palettes are not there.
  frame.shown.single_window = true;
  for (const command_id id : {command_file_new, command_file_open, command_file_close, command_file_save,
                              command_file_save_copy_as, command_file_print, command_file_recent_file,
                              command_window_math_input_panel, command_window_template_bar,
                              command_window_hide_detached_palettes}) {
    EXPECT_FALSE(registry.run(id)) << command_name(id);
  }
  // Checked once after the loop, since nothing clears the list in between and a call from any of
  // the commands would still be in it.
  EXPECT_TRUE(frame.calls.empty());
}

TEST_F(FrameCommands, PaletteItemsReadThePaletteState) {
  frame.shown = everything_there();
  frame.palettes.list_scale = 200;
  frame.palettes.stored_view_type = 2;
  // The items of a group exclude each other: with the list scale at 200 the 200 item has the check
  // mark and the 100 item has none.
  EXPECT_TRUE(ui_of(command_palette_list_200).checked);
  EXPECT_FALSE(ui_of(command_palette_list_100).checked);
  // View type 2 is the dark gray view, after 0 for the legacy view and 1 for the light gray one.
  EXPECT_TRUE(ui_of(command_palette_dark_gray_view).checked);
  // Nothing torn off yet: neither Hide all nor Close all acts.
  EXPECT_FALSE(ui_of(command_window_hide_detached_palettes).enabled);
  // Both items stay disabled although a document window and all bars are there. They depend on the
  // palette flags, which this test leaves at their defaults and EachCommandReachesItsOwnHandler
  // sets.
  EXPECT_FALSE(ui_of(command_window_close_detached_palettes).enabled);
}

}  // namespace
