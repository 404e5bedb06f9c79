#pragma once

#include <cstdint>

#include "model/ceq_free.h"
#include "model/ceqn_action.h"

class ceq;
class ceqn_edit_state;

// Chain surgery shared by the deleting commands.
// Cuts a box's chain after a node (null: the whole child list); hands over the unlinked rest.
[[nodiscard]] ceq_ptr cut_children_after(ceq* box, ceq* node);
// Links a chain into a box after a node (null: in front of its children). The first form links
// a chain a command keeps track of while it is out of the tree; the second takes an owned one.
void link_children_after(ceq* box, ceq* node, ceq* chain);
void link_children_after(ceq* box, ceq* node, ceq_ptr chain);
// Takes the chain from first to last out of the box; the chain stays linked in itself.
void unlink_chain(ceq* box, ceq* first, ceq* last);
// The replacement takes the old node's place among its siblings, or as the root.
void take_node_place(ceqn_edit_state& editor, ceq* old, ceq* replacement);

// Deletes the current selection. The removed nodes are unlinked and kept, never freed while the
// deletion can be undone; the command frees what it holds out of the tree when it is destroyed.
// Every command that replaces or takes back content runs one as a nested command.
class caction_blockdelete final : public ceqn_action {
 public:
  static constexpr std::int32_t type_id = 3;

  // What the deletion did.
  enum : std::int32_t {
    mode_lines_joined = 1,          // the multibox keeps two or more lines
    mode_lines_joined_to_box = 2,   // the remaining line took the multibox's place
    mode_run = 3,                   // a run inside one box
    mode_multibox = 4,              // a whole multibox replaced by a new empty box
    mode_box_content = 5,           // the whole content of one box
  };

  explicit caction_blockdelete(ceqn_edit_state* editor) : ceqn_action(editor, type_id, true) {}
  ~caction_blockdelete() override;

  bool execute() override;
  bool undo() override;
  bool redo() override;

  std::int32_t mode = 0;
  ceq* result_box = nullptr;   // holds the caret after the deletion
  ceq* result_node = nullptr;  // left of the caret after the deletion
  ceq* swapped = nullptr;      // the multibox out of the tree (modes 2 and 4)
  ceq* anchor_box = nullptr;
  ceq* end_box = nullptr;
  ceq* anchor_node = nullptr;
  ceq* end_node = nullptr;
  ceq* first_line = nullptr;     // modes 1, 2: first line removed after the upper line
  ceq* last_line = nullptr;      // modes 1, 2: the lower line
  ceq* first_removed = nullptr;  // modes 1, 2: of the upper line's tail; modes 3, 5: of the run
  ceq* last_removed = nullptr;   // modes 1, 2: of the lower line's head; mode 3: of the run

 private:
  void clear_fields();
  bool delete_multibox(ceq* multibox);
  void delete_in_box(ceq* box, ceq* d, ceq* c);
  void delete_across_lines(ceq* a, ceq* b, ceq* d, ceq* c);
  void unlink_run();
  void join_lines();
  void split_lines();
  // The common end of execute and redo: the caret at the result, the document changed.
  void finish_deletion();
};
