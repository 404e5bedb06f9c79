#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/commands/command_ids.h"

// The menu bars and accelerator tables as data. Three sets share the command ids: 128 for the main
// window of a stand-alone start, 5 for the window of an embedded equation, 4 for editing in place.
enum class menu_set : std::uint16_t { main = 128, embedded = 5, in_place = 4 };

enum class menu_row_kind : std::uint8_t { popup, item, separator };

// One row of a menu bar in reading order: a popup opens a (sub)menu whose rows follow one level
// deeper. Captions are exact: "&" marks the mnemonic, a tab separates the shortcut text shown at
// the right (display only; the keys that act are the accelerators and the view's own keys).
struct menu_row {
  std::uint8_t level;
  menu_row_kind kind;
  command_id id;  // command_none for popups and separators
  std::string_view caption;
};

std::vector<menu_row> menu_bar(menu_set set);
// The equation view's right-click menu ("View Popup"); its own items are at level 0.
std::vector<menu_row> view_popup_rows();

// Modifier bits of an accelerator.
inline constexpr std::uint8_t accel_ctrl = 1;
inline constexpr std::uint8_t accel_shift = 2;
inline constexpr std::uint8_t accel_alt = 4;

// One key of an accelerator table: modifiers, virtual key, command id.
struct accelerator {
  std::uint8_t modifiers;
  std::int32_t virtual_key;
  command_id id;
};

std::vector<accelerator> accelerator_table(menu_set set);

// The command an accelerator table gives a key, command_none for none.
command_id accelerator_command(std::span<const accelerator> table, std::uint8_t modifiers, std::int32_t virtual_key);

// The mnemonic letter of a caption (the character after the first "&" that is not "&&"), 0 for none.
char caption_mnemonic(std::string_view caption);

// The command of a key in the window: the accelerator table first, then the keys the equation
// view hands to the document's commands; command_none for none.
command_id window_key_command(menu_set set, std::uint8_t modifiers, std::int32_t virtual_key);
