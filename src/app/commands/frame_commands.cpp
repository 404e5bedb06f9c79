/*
 * Fills the command registry with the main window's own commands, pairing ids with actions on
 * frame_commands_host and, where needed, with rules that set a menu item's state. Constant tables
 * hold the ids and function pointers, and register_frame_commands walks them and wraps their rows
 * in lambdas. The host is not read during registration: an action calls it when the command runs,
 * and a rule asks it for its state whenever the item is updated. The lambdas keep a reference to
 * the host, so the host has to outlive their use.
 */
#include "app/commands/frame_commands.h"

#include <array>
#include <cstddef>

#include "app/commands/command_registry.h"

namespace {

// One command of the main window: its id, the host's handler and its update rule (none: enabled).
struct frame_command {
  command_id id;
  void (frame_commands_host::*run)();
  void (*rule)(const frame_state&, command_ui&);
};

// A file of the single-window mode is opened by the container, not by the window.
void needs_several_windows(const frame_state& state, command_ui& ui) { ui.enabled = !state.single_window; }
void needs_document_window(const frame_state& state, command_ui& ui) { ui.enabled = state.has_document_window; }
void status_bar_check(const frame_state& state, command_ui& ui) { ui.checked = state.status_bar_shown; }
void needs_math_input(const frame_state& state, command_ui& ui) { ui.enabled = state.math_input_available; }

// Save and Update are two ids for the same save_window call; the stand-alone File menu lists the
// first and the embedded one the second. The array takes its size from the rows, so adding one
// changes no count.
constexpr std::array frame_commands = {
    frame_command{command_file_new, &frame_commands_host::new_window, needs_several_windows},
    frame_command{command_file_open, &frame_commands_host::file_open, needs_several_windows},
    frame_command{command_file_close, &frame_commands_host::close_window, needs_document_window},
    frame_command{command_file_close_all, &frame_commands_host::close_all, needs_document_window},
    frame_command{command_file_save, &frame_commands_host::save_window, needs_document_window},
    frame_command{command_file_save_as, &frame_commands_host::save_window_as, needs_document_window},
    frame_command{command_file_update, &frame_commands_host::save_window, needs_document_window},
    frame_command{command_file_save_copy_as, &frame_commands_host::save_copy_as, needs_document_window},
    frame_command{command_file_print_preview, &frame_commands_host::print_preview, needs_document_window},
    frame_command{command_file_print, &frame_commands_host::print_window, needs_document_window},
    frame_command{command_file_print_setup, &frame_commands_host::print_setup, nullptr},
    frame_command{command_app_exit, &frame_commands_host::exit, nullptr},
    frame_command{command_window_cascade, &frame_commands_host::cascade_windows, nullptr},
    frame_command{command_window_tile, &frame_commands_host::tile_windows, nullptr},
    frame_command{command_next_pane, &frame_commands_host::next_window, nullptr},
    frame_command{command_previous_pane, &frame_commands_host::previous_window, nullptr},
    frame_command{command_window_status_bar, &frame_commands_host::toggle_status_bar, status_bar_check},
    frame_command{command_window_math_input_panel, &frame_commands_host::toggle_math_input_panel, needs_math_input},
    frame_command{command_window_reset_floating_locations, &frame_commands_host::reset_floating_locations, nullptr},
    frame_command{command_help_check_for_update, &frame_commands_host::check_for_update, nullptr},
    frame_command{command_app_about, &frame_commands_host::show_about, nullptr},
};

// A bar's item: enabled once the bar is made, checked while it shows.
struct bar_command {
  command_id id;
  frame_bar bar;
};

constexpr std::array bar_commands = {
    bar_command{command_window_main_toolbar, frame_bar::main_toolbar},
    bar_command{command_window_template_bar, frame_bar::template_bar},
    bar_command{command_window_symbol_bar, frame_bar::symbol_bar},
    bar_command{command_window_tab_bar, frame_bar::tab_bar},
};

void bar_toggle_state(const bar_state& bar, command_ui& ui) {
  ui.enabled = bar.present;
  // Being present is part of the check, so a bar with present false and shown true comes out
  // greyed and unchecked.
  ui.checked = bar.present && bar.shown;
}

// The palette items, whose rules read the palette state.
struct palette_command {
  command_id id;
  void (frame_commands_host::*run)();
};

constexpr std::array palette_commands = {
    palette_command{command_window_hide_detached_palettes, &frame_commands_host::toggle_detached_palettes},
    palette_command{command_window_close_detached_palettes, &frame_commands_host::close_detached_palettes},
};

}  // namespace

void register_frame_commands(command_registry& registry, frame_commands_host& host) {
  for (const frame_command& row : frame_commands) {
    // The state is fetched inside the rule, so each update sees the window as it is then. A row
    // without a rule gets an empty update_rule instead of a lambda that would call a null pointer.
    registry.add(row.id, [&host, run = row.run] { (host.*run)(); },
                 row.rule == nullptr ? command_registry::update_rule{}
                                     : [&host, rule = row.rule](command_ui& ui) { rule(host.state(), ui); });
  }
  // The recent files take this item's place; it shows, greyed, only while the list is empty.
  registry.add(command_file_recent_file, [] {}, [](command_ui& ui) { ui.enabled = false; });
  for (const bar_command& row : bar_commands) {
    // The enum value is the position in frame_state::bars: main_toolbar is 0 and tab_bar is 3. A
    // new frame_bar needs frame_bar_count raised too, or this index would run past the array.
    const auto index = static_cast<std::size_t>(row.bar);
    registry.add(row.id, [&host, bar = row.bar] { host.toggle_bar(bar); },
                 [&host, index](command_ui& ui) { bar_toggle_state(host.state().bars[index], ui); });
  }
  // Makes the rule for one palette id. The inner lambda outlives this call, so it copies id, which
  // is a parameter, while its reference goes to the host itself and not to palette_rule.
  const auto palette_rule = [&host](command_id id) {
    return [&host, id](command_ui& ui) { palette_item_state(id, host.palette_state(), ui); };
  };
  for (const palette_command& row : palette_commands) {
    registry.add(row.id, [&host, run = row.run] { (host.*run)(); }, palette_rule(row.id));
  }
  for (const palette_scale_item& item : palette_scale_items) {
    // The whole item is copied into the action, so the action does not depend on the loop's
    // reference.
    registry.add(item.id, [&host, item] { host.set_palette_scale(item); }, palette_rule(item.id));
  }
  for (const palette_view_item& item : palette_view_items) {
    registry.add(item.id, [&host, item] { host.store_palette_view(item); }, palette_rule(item.id));
  }
}
