/*
 * Inserts a node at the caret, deleting any selection first. insert_node_at_caret makes sure there
 * is a box, has clear_selection_for_insert remove the selection, then links the node and moves the
 * caret behind it. The deletion command is handed to the caller, which then owns it.
 */
#include "model/caret_insert.h"

#include <new>

#include "editing/ceqn_editor.h"
#include "model/caction_blockdelete.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"

// Empty means both ends lie in one box with no node on either side. A root that has children is
// excepted: null nodes there do not make the selection empty.
bool is_empty_selection(const ceqn_editor& editor) {
  const ceq* const box = editor.sel_anchor_box;
  if (box != editor.sel_end_box) return false;
  if (box != nullptr && box == editor.root() && box->child != nullptr) return false;
  return editor.sel_anchor_node == nullptr && editor.sel_end_node == nullptr;
}

void drop_empty_selection(ceqn_editor& editor) {
  ceq* const box = editor.sel_end_box;
  editor.clear_selection();
  editor.extending = 0;
  editor.keyboard_extending = 0;
  editor.caret_box = box;
  editor.caret_node = nullptr;
  editor.format_stale = 1;
}

// Null means that the allocation or the deletion failed; a failed command is destroyed here.
std::unique_ptr<caction_blockdelete> delete_selection(ceqn_editor& editor) {
  std::unique_ptr<caction_blockdelete> deletion(new (std::nothrow) caction_blockdelete(&editor));
  if (!deletion || !deletion->execute()) return nullptr;
  return deletion;
}

// True with the deletion still null means nothing had to be deleted; false means the insertion
// must stop.
bool clear_selection_for_insert(ceqn_editor& editor, std::unique_ptr<caction_blockdelete>& deletion) {
  if (editor.has_selection == 0) return true;
  if (is_empty_selection(editor)) {
    drop_empty_selection(editor);
    return true;
  }
  deletion = delete_selection(editor);
  return deletion != nullptr;
}

ceq* insert_box(const ceqn_editor& editor) {
  return editor.has_selection != 0 ? editor.sel_end_box : editor.caret_box;
}

// A null caret_node stands for the place in front of the box's first child. An empty box has no
// sibling to link to, so the node becomes its child list.
void link_at_caret(ceqn_editor& editor, ceq* node) {
  if (editor.caret_node != nullptr) {
    ceq_insert_after(editor.caret_node, node);
  } else if (editor.caret_box->child != nullptr) {
    ceq_insert_before(editor.caret_box->child, node);
  } else {
    ceq_set_children(editor.caret_box, node);
  }
}

bool insert_node_at_caret(ceqn_editor& editor, ceq* node, caction_blockdelete*& deletion) {
  deletion = nullptr;
  std::unique_ptr<caction_blockdelete> nested;
  // The node is taken over in either case: linked on success, freed on failure.
  if (node == nullptr || insert_box(editor) == nullptr || !clear_selection_for_insert(editor, nested)) {
    ceq_free(node);
    return false;
  }
  deletion = nested.release();
  link_at_caret(editor, node);
  editor.caret_node = node;
  return true;
}
