#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_action.h"

class ceq;
class ceqn_edit_state;

// Chain surgery shared by the deleting commands.
// The node right of a position: right of the node, or the box's first child when it is null.
ceq* node_right_of(const ceq* box, const ceq* node);
// Cuts a box's chain after a node (null: the whole child list); hands over the unlinked rest.
[[nodiscard]] ceq_ptr cut_children_after(ceq* box, ceq* node);
// Links an owned chain into a box after a node (null: in front of its children); answers the
// chain's first node. A null chain links nothing, whatever the box.
ceq* link_children_after(ceq* box, ceq* node, ceq_ptr chain);
// Takes the chain from first to last out of the box and hands it over, still linked in itself.
[[nodiscard]] ceq_ptr detach_chain(ceq* box, ceq* first, ceq* last);
// The detached replacement takes the old node's place among its siblings, or as the root;
// hands over the old node.
[[nodiscard]] ceq_ptr take_node_place(ceqn_edit_state& editor, ceq* old, ceq_ptr replacement);

// Deletes the current selection. The removed nodes are unlinked and kept, never freed while the
// deletion can be undone: what is out of the tree is held by the command's owning fields, and
// undo and redo move those owners in and out of the tree. Every command that replaces or takes
// back content runs one as a nested command.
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

  bool execute() override;
  bool undo() override;
  bool redo() override;

  // Owning fields hold what is out of the tree while done (mode 4 also while undone) and are
  // empty otherwise; the raw ones are links, some pointing into the chains held here.
  std::int32_t mode = 0;
  ceq* result_box = nullptr;    // holds the caret after the deletion
  ceq* result_node = nullptr;   // left of the caret after the deletion
  ceq_ptr swapped;              // modes 2 and 4: the multibox; mode 4 while undone: the new box
  ceq* anchor_box = nullptr;    // mode 4: the multibox
  ceq* end_box = nullptr;
  ceq* anchor_node = nullptr;
  ceq* end_node = nullptr;
  ceq_ptr first_line;           // modes 1, 2: the lines removed after the upper line
  ceq* last_line = nullptr;     // modes 1, 2: the lower line
  ceq_ptr first_removed;        // modes 1, 2: the upper line's tail; modes 3, 5: the run
  ceq* last_removed = nullptr;  // modes 1, 2: of the lower line's head; mode 3: of the run

 private:
  void clear_fields();
  bool delete_multibox(ceq* multibox);
  void delete_in_box(ceq* box, ceq* d, ceq* c);
  void delete_across_lines(ceq* a, ceq* b, ceq* d, ceq* c);
  void detach_run();
  void join_lines();
  void split_lines();
  void take_multibox_place();
  void put_multibox_back();
  // The common end of execute and redo: the caret at the result, the document changed.
  void finish_deletion();
};
