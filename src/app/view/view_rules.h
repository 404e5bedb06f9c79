#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/mypoint.h"

// The equation view's decisions that need no window: how window points, the wheel, the Ctrl keys,
// typed characters, input-method text and printing turn into editor work.

// The margin, in device pixels, between the view's edge and the equation.
inline constexpr std::int32_t view_margin = 3;

// A window point (logical pixels) as the editor's view point: scaled to device pixels, less the
// margin.
mypoint view_point_from_window(double x, double y, double device_pixel_ratio);

// Ctrl+wheel zoom: steps of 100 percentage points, 10 with Shift; a turn toward the user (delta
// not above 0) zooms out. Nothing when the result would leave 100 ... 3200.
inline constexpr std::int32_t min_zoom = 100;
inline constexpr std::int32_t max_zoom = 3200;
std::optional<std::int32_t> wheel_zoom(std::int32_t zoom, int delta, bool shift);

// The editor's view rate for a zoom shown to the user: the equation is drawn in device pixels,
// so a screen of device pixel ratio 2 draws it at twice the rate (sharp, not scaled up).
std::uint32_t device_view_rate(std::int32_t zoom, double device_pixel_ratio);

// What a Ctrl key does in the view beyond the editor's own key tables.
enum class view_command : std::uint8_t {
  none,
  copy,     // C, only with a selection
  refresh,  // D
  make_clip,  // M, the document's Make a Clip (command_edit_make_clip)
  file_new,
  file_open,
  print,
  save,
  paste,  // V, with the paste inputs reset
  close,  // W
  cut,    // X, only with a selection
};
view_command ctrl_key_command(std::int32_t virtual_key);

// What a typed character does (after the key-down handling had its turn).
enum class char_action : std::uint8_t {
  drop,         // Backspace, Tab and Return belong to the key handling; Ctrl or Alt held
  superscript,  // Shift+"^" with a caret element: template_group_sbspscript item 0
  subscript,    // Shift+"_" with a caret element: template_group_sbspscript item 1
  type,         // the editor's typed character
};
char_action typed_char_action(char32_t character, bool shift, bool ctrl_or_alt, bool has_caret_element);

// One step of committed input-method text for the editor.
struct input_step {
  bool line_break = false;  // a new line (the editor's Return); else the character
  std::uint16_t character = 0;
};
// The committed text (UTF-8) as editor steps: each character once, as typing gives it; NUL and
// line feed are skipped, carriage return is a new line. Characters beyond U+FFFF, which the editor
// cannot hold, and invalid UTF-8 are skipped.
std::vector<input_step> input_method_steps(std::string_view utf8);

// Printing: the zoom that draws the equation at the printer's resolution, the printed height of
// the equation, the number of pages it takes and the vertical offset of a page (1-based).
std::uint32_t print_view_rate(int printer_dpi_x);
std::int32_t printed_height(std::int32_t root_height, int printer_dpi_x, int printer_dpi_y);
int print_page_count(std::int32_t printed_height, std::int32_t page_height);
std::int32_t print_page_offset(int page, std::int32_t page_height);

// Whether deactivating a modified document saves it (AutoSaveWhenSuspended): only a document
// whose path names a type the program writes.
bool saves_when_suspended(std::string_view path);
