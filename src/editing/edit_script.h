#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

class ceqn_editor;

// What running an edit script came to: ok, or the first line that could not be parsed.
struct edit_script_result {
  bool ok = true;
  std::size_t line = 0;  // 1-based
  std::string message;
};

// Runs an edit script through the editor's own commands, one command a line; blank lines and
// lines starting with '#' are skipped:
//   type TEXT            each character of TEXT (after the one blank that follows "type"), typed
//   key [MODS+]NAME      one key press through the view's key handling; MODS: ctrl, shift, alt (the
//                        left Alt), caps (Caps Lock on), apps (the Application key held) joined with
//                        '+'; NAME: Left Right Up Down Home End PageUp PageDown Tab BackSpace Delete
//                        Return ISO (the extra key of ISO keyboards), A-Z, 0-9 or one of ;=,-./`[\]'
//   template G I         item I of template group G (0-17)
//   symbol G I           item I of symbol group G (0-17)
//   nudge left|right|up|down|reset   the selection one pixel, or back to no nudge
//   select FROM TO       selects between two positions LINE.COUNT: the line of the root (0 for a
//                        root of one line) and the number of its elements left of the position
//   undo | redo | select-all
// A command the editor refuses is not an error. A well-formed command the editor cannot run yet
// (or a key no key table of the view has) writes "line N: COMMAND: not available yet" to `notes`
// and the script goes on. Stops at the
// first line that cannot be parsed.
edit_script_result run_edit_script(ceqn_editor& editor, std::istream& script, std::ostream& notes);
