#pragma once

#include <memory>

#include "model/tree/ceq_free.h"

class caction_blockdelete;
class ceq;
class ceqn_edit_state;

// The steps every insert at the caret shares: clearing the way through the selection and linking
// the new node where the caret stands.

// A selection within one box that marks no node, unless it is the whole content of the root box;
// inserting over it deletes nothing.
bool is_empty_selection(const ceqn_edit_state& editor);
// Leaves an empty selection: the caret at the start of its end box, the selection state cleared
// and the current format to be read again.
void drop_empty_selection(ceqn_edit_state& editor);
// Runs a block delete of the selection; the done deletion, or null when it refuses (nothing
// changed then).
std::unique_ptr<caction_blockdelete> delete_selection(ceqn_edit_state& editor);
// Makes room for an insert: without a selection nothing happens, an empty one is dropped and any
// other is deleted into `deletion`. False, changing nothing, when the deletion fails.
bool clear_selection_for_insert(ceqn_edit_state& editor, std::unique_ptr<caction_blockdelete>& deletion);
// A caret standing in a multi-line box goes into a line: to the end of the line it stood right
// of, or to the start of the first line.
void enter_line_at_caret(ceqn_edit_state& editor);
// Puts `line` after `box` as the next line of its multi-line box, wrapping `box` in a new one
// first when it stands alone (the root handle then passes to the wrapper); the line takes the
// box's text format. Answers the line, or null, changing nothing, when no wrapper can be made;
// `wrapped` says whether this call made one.
ceq* insert_line_after(ceqn_edit_state& editor, ceq* box, ceq_ptr line, bool& wrapped);
// The box that will hold the inserted node: the caret's, or the selection's end box.
ceq* insert_box(const ceqn_edit_state& editor);
// Links the node right of the caret: after the caret node, else in front of the box's first
// child, else as the box's only child. Answers the node, now a link.
ceq* link_at_caret(ceqn_edit_state& editor, ceq_ptr node);
// An element insert: makes room through the selection, links the node at the caret and puts the
// caret right of it; `deletion` gets the nested deletion, or null. On false (no node, no box for
// the caret, or the deletion failed) the node is freed and nothing changed.
bool insert_node_at_caret(ceqn_edit_state& editor, ceq_ptr node, std::unique_ptr<caction_blockdelete>& deletion);
