/*
 * Makes room at the caret and links a new node there. insert_node_at_caret moves a caret in a
 * multi-line box into a line, drops or deletes the selection, then links the node at the caret
 * position this leaves. insert_line_after works on a given box instead and reads no caret.
 */
#include "model/editstate/caret_insert.h"

#include <memory>
#include <utility>

#include "model/editstate/caction_blockdelete.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_edit_state.h"

bool is_empty_selection(const ceqn_edit_state& editor) {
  const ceq* const box = editor.sel_anchor_box;
  if (box != editor.sel_end_box) return false;
  // Null nodes at both ends also stand for a box's whole content, so a root with children must go
  // to the block delete, which cuts them all.
  if (box != nullptr && box == editor.root() && box->child != nullptr) return false;
  return editor.sel_anchor_node == nullptr && editor.sel_end_node == nullptr;
}

void drop_empty_selection(ceqn_edit_state& editor) {
  ceq* const box = editor.sel_end_box;
  editor.clear_selection();
  editor.extending = 0;
  editor.keyboard_extending = 0;
  editor.caret_box = box;
  editor.caret_node = nullptr;
  editor.format_stale = 1;
}

std::unique_ptr<caction_blockdelete> delete_selection(ceqn_edit_state& editor) {
  auto deletion = std::make_unique<caction_blockdelete>(&editor);
  if (!deletion->execute()) return nullptr;
  return deletion;
}

bool clear_selection_for_insert(ceqn_edit_state& editor, std::unique_ptr<caction_blockdelete>& deletion) {
  if (editor.has_selection == 0) return true;
  if (is_empty_selection(editor)) {
    drop_empty_selection(editor);
    return true;
  }
  deletion = delete_selection(editor);
  return deletion != nullptr;
}

void enter_line_at_caret(ceqn_edit_state& editor) {
  ceq* const box = editor.caret_box;
  if (box == nullptr || box->kind != kind_multibox || box->child == nullptr) return;
  ceq* const line = editor.caret_node != nullptr ? editor.caret_node : box->child;
  editor.caret_box = line;
  // caret_node still names the line here; a caret right of the second line ends up after that
  // line's last child.
  editor.caret_node = editor.caret_node != nullptr ? ceq_last_sibling(line->child) : nullptr;
}

ceq* insert_line_after(ceqn_edit_state& editor, ceq* box, ceq_ptr line, bool& wrapped) {
  wrapped = box->parent == nullptr || box->parent->kind != kind_multibox;
  // set_root hands back the old root as an owner; without the release, the box now inside the
  // wrapper would be freed.
  if (wrapped) {
    const bool was_root = box == editor.root();
    ceq* const wrapper = ceq_wrap_box_in_multibox(box);
    if (wrapper == nullptr) return nullptr;
    // The box stays in the tree inside the wrapper: the root handle changes hands only.
    if (was_root) static_cast<void>(editor.set_root(ceq_ptr(wrapper)).release());
  }
  ceq* const fresh = ceq_insert_after(box, std::move(line));
  fresh->share_text(*box);
  return fresh;
}

ceq* insert_box(const ceqn_edit_state& editor) {
  // With a selection caret_box may be null, as after undoing a block delete.
  return editor.has_selection != 0 ? editor.sel_end_box : editor.caret_box;
}

ceq* link_at_caret(ceqn_edit_state& editor, ceq_ptr node) {
  return link_children_after(editor.caret_box, editor.caret_node, std::move(node));
}

bool insert_node_at_caret(ceqn_edit_state& editor, ceq_ptr node, std::unique_ptr<caction_blockdelete>& deletion) {
  // clear_selection_for_insert leaves deletion untouched when it deletes nothing, so an earlier
  // command must be dropped here.
  deletion.reset();
  if (editor.has_selection == 0) enter_line_at_caret(editor);
  // The node and box are tested before the selection is cleared, so a missing one deletes nothing.
  if (!node || insert_box(editor) == nullptr || !clear_selection_for_insert(editor, deletion)) return false;
  editor.caret_node = link_at_caret(editor, std::move(node));
  return true;
}
