/*
 * Walks back from the caret through the unbroken run of characters and spaces and selects from its
 * leftmost TeX marker up to the element nearest the caret.
 */
#include "app/tex_run.h"

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"

namespace {

bool is_run_element(const ceq* node) { return node->kind == kind_char || node->kind == kind_space; }

bool is_char(const ceq* node, char c) {
  return node->kind == kind_char && node->subtype != char_symbol && node->code == static_cast<unsigned char>(c);
}

}  // namespace

bool select_tex_run_before_caret(ceqn_editor& editor) {
  if (editor.has_selection != 0 || editor.caret_box == nullptr) return false;
  ceq* nearest = editor.caret_node;
  while (nearest != nullptr && !is_run_element(nearest)) nearest = nearest->prev;
  if (nearest == nullptr) return false;
  ceq* start = nullptr;
  // The walk does not stop at the first marker: in $x^2 it passes ^ and ends with $ as the start.
  for (ceq* node = nearest; node != nullptr && is_run_element(node); node = node->prev) {
    if (is_char(node, '$') || is_char(node, '\\') || is_char(node, '{')) {
      start = node;
    } else if (is_char(node, '^') || is_char(node, '_')) {
      // A script mark takes its base along, so x^2 is selected from x.
      start = node->prev != nullptr ? node->prev : node;
    }
  }
  if (start == nullptr) return false;
  editor.set_caret(editor.caret_box, nearest);
  editor.sel_anchor_box = editor.caret_box;
  editor.sel_anchor_node = start->prev;
  editor.sel_end_box = editor.caret_box;
  editor.sel_end_node = nearest;
  editor.has_selection = 1;
  return true;
}
