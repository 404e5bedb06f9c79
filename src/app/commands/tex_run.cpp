/*
 * Looks for TeX typed as ordinary elements, either to select it or just to tell whether there is
 * some. Both entry points follow a run through the sibling links until an element is neither a
 * character nor a space. select_tex_run_before_caret moves the caret and selection of the editor,
 * while tex_run_convertible only reads them.
 */
#include "app/commands/tex_run.h"

#include "editing/ceqn_editor.h"
#include "model/editstate/ceqn_selection_copy.h"
#include "model/tree/ceq.h"

namespace {

bool is_run_element(const ceq* node) { return node->kind == kind_char || node->kind == kind_space; }

bool is_char(const ceq* node, char c) {
  // The subtype test keeps a symbol character with the same code from counting as TeX.
  return node->kind == kind_char && node->subtype != char_symbol && node->code == static_cast<unsigned char>(c);
}

bool opens_tex(const ceq* node) { return is_char(node, '$') || is_char(node, '\\') || is_char(node, '{'); }

bool is_tex_char(const ceq* node) { return opens_tex(node) || is_char(node, '^') || is_char(node, '_'); }

// Forward from a node over characters and spaces: true at the first TeX character.
bool tex_char_from(const ceq* node) {
  for (; node != nullptr && is_run_element(node); node = node->next) {
    if (is_tex_char(node)) return true;
  }
  return false;
}

}  // namespace

bool select_tex_run_before_caret(ceqn_editor& editor) {
  if (editor.has_selection != 0 || editor.caret_box == nullptr) return false;
  ceq* nearest = editor.caret_node;
  while (nearest != nullptr && !is_run_element(nearest)) nearest = nearest->prev;
  if (nearest == nullptr) return false;
  ceq* start = nullptr;
  for (ceq* node = nearest; node != nullptr && is_run_element(node); node = node->prev) {
    if (is_char(node, '$') || is_char(node, '\\') || is_char(node, '{')) {
      start = node;
    } else if (is_char(node, '^') || is_char(node, '_')) {
      // In "x^2" the "^" puts the start at "x"; the element before it may also lie outside the run
      // and is then still selected.
      start = node->prev != nullptr ? node->prev : node;
    }
  }
  if (start == nullptr) return false;
  editor.set_caret(editor.caret_box, nearest);
  editor.sel_anchor_box = editor.caret_box;
  // The anchor is the element before the first selected one, so null stands for the beginning of
  // the box.
  editor.sel_anchor_node = start->prev;
  editor.sel_end_box = editor.caret_box;
  editor.sel_end_node = nearest;
  editor.has_selection = 1;
  return true;
}

bool tex_run_convertible(const ceqn_editor& editor) {
  if (editor.has_selection == 1) {
    ceqn_node_range range;
    if (!editor.selection_range(range)) return false;
    if (range.start_node != nullptr) {
      // Tested separately because tex_char_from stops at once when start_node itself is neither a
      // character nor a space.
      if (range.start_node->next != nullptr && opens_tex(range.start_node->next)) return true;
      return tex_char_from(range.start_node);
    }
    const ceq* const first = range.start_box != nullptr ? range.start_box->child : nullptr;
    if (first == nullptr) return false;
    return opens_tex(first) || tex_char_from(first);
  }
  if (editor.has_selection != 0) return false;
  for (const ceq* node = editor.caret_node; node != nullptr && is_run_element(node); node = node->prev) {
    if (is_tex_char(node)) return true;
  }
  return false;
}
