/*
 * Turns key presses into insert items through two small state machines, one for the Ctrl prefixes
 * and one for palette picking. Each step function takes its state by reference, clears it and sets
 * it again only when the key starts a new sequence, so a sequence lasts for one further key. The
 * editor's handlers supply the stored state and the current modifiers, and pass the resulting item
 * to insert_from_key unless the key was taken.
 */
#include "editing/shortcut_keys.h"

#include <algorithm>
#include <span>

#include "editing/ceqn_editor.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

namespace {

constexpr std::int32_t prefix_none = 0;
constexpr std::int32_t prefix_templates = 1;
constexpr std::int32_t prefix_symbols = 2;
constexpr std::int32_t prefix_greek = 3;
// Palette states: 1-18 the template groups, 19-36 the symbol groups.
constexpr std::int32_t palette_groups = 18;
constexpr std::int32_t palette_last_state = 2 * palette_groups;

// These presses leave a pending state as it is, so Ctrl can be pressed again between a prefix and
// its second key.
bool is_modifier_alone(std::int32_t key) { return key == platform::vk_control || key == platform::vk_menu; }

// The item of a key in a table, by the held modifiers; none for an unlisted key.
insert_item look_up(std::span<const shortcut_row> table, std::int32_t key, const key_modifiers& m) {
  const auto row = std::find_if(table.begin(), table.end(), [key](const shortcut_row& r) { return r.virtual_key == key; });
  if (row == table.end()) return {};
  if (m.caps) return m.shift ? row->caps_shifted : row->caps_plain;
  return m.shift ? row->shifted : row->plain;
}

// 1-9 give 0-8, 0 gives 9, A-Z give 10-35; -1 for any other key.
std::int32_t palette_index(std::int32_t key) {
  if (key >= '1' && key <= '9') return key - '1';
  if (key == '0') return 9;
  if (key >= platform::vk_a && key <= platform::vk_z) return key - platform::vk_a + 10;
  return -1;
}

}  // namespace

key_modifiers current_key_modifiers() {
  const platform::key_state& keys = platform::current_services().keys;
  return {keys.is_down(platform::vk_shift), keys.is_down(platform::vk_control), keys.is_toggled(platform::vk_capital),
          keys.is_down(platform::vk_apps)};
}

key_step shortcut_key_step(std::int32_t& prefix_state, std::int32_t key, const key_modifiers& modifiers) {
  if (is_modifier_alone(key)) return {};
  const std::int32_t prefix = prefix_state;
  // Cleared before the lookup, so an unlisted second key also ends the prefix.
  prefix_state = prefix_none;
  switch (prefix) {
    case prefix_none:
      // Ctrl is required only for the first key; after a prefix the second one is looked up with
      // or without it.
      if (!modifiers.ctrl) return {};
      if (key == 'T' || key == 'K' || key == 'G') {
        prefix_state = key == 'T' ? prefix_templates : key == 'K' ? prefix_symbols : prefix_greek;
        return {true, {}};
      }
      return {false, look_up(shortcut_table_a, key, modifiers)};
    case prefix_templates: return {false, look_up(shortcut_table_b, key, modifiers)};
    case prefix_symbols: return {false, look_up(shortcut_table_c, key, modifiers)};
    case prefix_greek: return {false, look_up(shortcut_table_d, key, modifiers)};
    default: return {};
  }
}

key_step palette_key_step(std::int32_t& palette_state, std::int32_t key, const key_modifiers& modifiers) {
  if (is_modifier_alone(key)) return {};
  const std::int32_t state = palette_state;
  palette_state = 0;
  const std::int32_t index = palette_index(key);
  if (state == 0) {
    if (!modifiers.apps || index < 0) return {};
    // Stored plus one because 0 means idle: A has index 10 and gives state 11, and Z gives 36, the
    // last valid state.
    palette_state = index + 1;
    return {true, {}};
  }
  if (state < 1 || state > palette_last_state || index < 0) return {};
  if (state <= palette_groups) return {false, {insert_table::templates, state - 1, index}};
  // State 20 gives symbol group 1 (20 - 1 - 18).
  return {false, {insert_table::symbols, state - 1 - palette_groups, index}};
}

bool ceqn_editor::handle_shortcut_key(std::int32_t virtual_key) {
  const key_step step = shortcut_key_step(prefix_state, virtual_key, current_key_modifiers());
  // A key that started a prefix counts as handled and inserts nothing.
  return step.taken || insert_from_key(*this, step.insert);
}

bool ceqn_editor::handle_palette_key(std::int32_t virtual_key) {
  // With the setting off, the palette state is neither read nor changed.
  if (!platform::current_services().state.application_key) return false;
  const key_step step = palette_key_step(palette_key_state, virtual_key, current_key_modifiers());
  return step.taken || insert_from_key(*this, step.insert);
}
