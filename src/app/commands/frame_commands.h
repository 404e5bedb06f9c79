#pragma once

#include <array>
#include <cstddef>

#include "app/palettes/palette_menu_rules.h"

class command_registry;

// The bars the Window menu shows and hides, in the order of frame_state::bars.
enum class frame_bar { main_toolbar, template_bar, symbol_bar, tab_bar };
inline constexpr std::size_t frame_bar_count = 4;

// A bar not made yet is absent; a made one shows or is hidden.
struct bar_state {
  bool present = false;
  bool shown = false;
};

// What the main window's own commands decide their state on.
struct frame_state {
  bool single_window = false;
  bool has_document_window = false;  // an active one
  bool status_bar_shown = false;
  bool math_input_available = false;
  std::array<bar_state, frame_bar_count> bars{};
};

// What the frame's own commands do to the main window. The window implements it; tests record.
class frame_commands_host {
 public:
  virtual ~frame_commands_host() = default;

  virtual frame_state state() const = 0;
  virtual palette_menu_state palette_state() const = 0;

  virtual void new_window() = 0;
  virtual void file_open() = 0;
  // These act on the active document window.
  virtual void close_window() = 0;
  virtual void save_window() = 0;
  virtual void save_window_as() = 0;
  virtual void save_copy_as() = 0;
  virtual void print_preview() = 0;
  virtual void print_window() = 0;
  virtual void close_all() = 0;
  virtual void print_setup() = 0;
  virtual void exit() = 0;

  virtual void cascade_windows() = 0;
  virtual void tile_windows() = 0;
  virtual void next_window() = 0;
  virtual void previous_window() = 0;
  virtual void toggle_status_bar() = 0;
  virtual void toggle_math_input_panel() = 0;
  virtual void toggle_bar(frame_bar bar) = 0;

  virtual void toggle_detached_palettes() = 0;
  virtual void close_detached_palettes() = 0;
  virtual void reset_floating_locations() = 0;
  virtual void set_palette_scale(const palette_scale_item& item) = 0;
  // The look the next start takes.
  virtual void store_palette_view(const palette_view_item& item) = 0;

  virtual void check_for_update() = 0;
  virtual void show_about() = 0;
};

// Registers the main window's own commands: files and printing, the windows, the bars and
// palettes, the update check and the about box.
void register_frame_commands(command_registry& registry, frame_commands_host& host);
