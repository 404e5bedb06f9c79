/*
 * Selects by setting the two selection ends and the caret directly, after any earlier selection is
 * cleared; the tree itself is not changed.
 */
#include "editing/caction_selectall.h"

#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_edit_state.h"

bool caction_selectall::execute() {
  ceq* const root = editor != nullptr ? editor->root() : nullptr;
  if (root == nullptr || root->child == nullptr) return false;
  // A multi-line root has its lines as children; any other root is itself the only line, so first
  // and last are the same.
  ceq* const first = root->kind == kind_multibox ? root->child : root;
  ceq* const last = root->kind == kind_multibox ? ceq_last_sibling(root->child) : root;
  if (first == last && first->child == nullptr) return false;
  editor->clear_selection();
  editor->caret_box = first;
  editor->caret_node = nullptr;
  editor->update_caret_rects();
  editor->update_caret_goal_x();
  editor->sel_anchor_box = first;
  editor->sel_anchor_node = nullptr;
  editor->sel_end_box = last;
  editor->sel_end_node = ceq_last_sibling(last->child);
  editor->has_selection = 1;
  editor->format_stale = 1;
  editor->update_format_state();
  return true;
}
