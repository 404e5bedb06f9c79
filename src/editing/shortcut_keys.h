#pragma once

#include <array>
#include <cstdint>

class ceqn_editor;

// What a shortcut key inserts: item `item` of group `group` of the template or the symbol table.
enum class insert_table : std::uint8_t { none, templates, symbols };

struct insert_item {
  insert_table table = insert_table::none;
  std::int32_t group = 0;
  std::int32_t item = 0;
  bool operator==(const insert_item&) const = default;
};

// One key of a shortcut table: what it inserts without and with Shift, each with Caps Lock off
// and on.
struct shortcut_row {
  std::int32_t virtual_key;
  insert_item plain;
  insert_item shifted;
  insert_item caps_plain;
  insert_item caps_shifted;
};

// The shortcut tables: A with Ctrl and no prefix, B after Ctrl+T, C after Ctrl+K, D after Ctrl+G
// (shortcut_key_tables.cpp).
extern const std::array<shortcut_row, 18> shortcut_table_a;
extern const std::array<shortcut_row, 25> shortcut_table_b;
extern const std::array<shortcut_row, 30> shortcut_table_c;
extern const std::array<shortcut_row, 26> shortcut_table_d;

// The modifier keys as they are held (Caps: Caps Lock toggled on; apps: the Application key).
struct key_modifiers {
  bool shift = false;
  bool ctrl = false;
  bool caps = false;
  bool apps = false;
};

// The modifiers from the platform's key state.
key_modifiers current_key_modifiers();

// What one key press does to a prefix or palette state: whether it was taken (a prefix or a
// palette started), and what it inserts.
struct key_step {
  bool taken = false;
  insert_item insert;
};

// The prefix keys: prefix_state 0 none, 1 after Ctrl+T, 2 after Ctrl+K, 3 after Ctrl+G.
key_step shortcut_key_step(std::int32_t& prefix_state, std::int32_t virtual_key, const key_modifiers& modifiers);
// Palette picking: palette_state 0 idle, 1-18 a template group chosen, 19-36 a symbol group.
key_step palette_key_step(std::int32_t& palette_state, std::int32_t virtual_key, const key_modifiers& modifiers);

// Runs the insert command a shortcut names; false when nothing went in.
bool insert_from_key(ceqn_editor& editor, const insert_item& item);
