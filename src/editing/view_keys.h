#pragma once

#include <cstdint>

class ceqn_editor;

// What the editing view made of a key press.
enum class view_key_result : std::uint8_t {
  done,     // the key ran its command (or started a prefix); the view repaints
  refused,  // the key's command ran and changed nothing
  unknown,  // no key table of the view has the key with these modifiers
};

// The editing view's key-down handling, without the toolkit: the key (a virtual-key code) goes
// first to the shortcut keys, then to the palette keys, then to the view's own tables of movement,
// deleting, undo and Select All keys, with Shift, Ctrl and Alt read from the platform's key state.
// Shift with a movement key extends the selection from the caret.
view_key_result press_view_key(ceqn_editor& editor, std::int32_t virtual_key);
