#pragma once

class ceqn_editor;

// Shift+Return without a selection: selects the TeX text typed just before the caret, so that
// the paste converts it. From the caret back to the nearest character or space element, then back
// over the run of character and space elements: a "$", "\" or "{" starts the TeX there, a "^" or
// "_" at the element before it (or at itself when it is the first of its box); the start furthest
// from the caret counts. False, with the selection unchanged, when there is none.
bool select_tex_run_before_caret(ceqn_editor& editor);

// Whether Convert TeX to equation has TeX to convert: with a selection, a "$", "\" or "{" opens
// the selected run, or the run reaching forward from its start over characters and spaces holds a
// "$", "\", "{", "^" or "_"; without one, the run of characters and spaces before the caret holds
// one of those five.
bool tex_run_convertible(const ceqn_editor& editor);
