#pragma once

#include <memory>

#include "editing/row_styles.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/editstate/ceqn_do_info.h"

class ceq;
class ceqn_edit_state;

// Undo and redo of one insert at the caret, from the record the insert left in its result. A
// command keeps one per insert it made.
class insert_undo {
 public:
  // Takes the result of a successful insert.
  insert_undo(ceqn_edit_state& editor, std::unique_ptr<ceqn_do_info> info);
  insert_undo(const insert_undo&) = delete;
  insert_undo& operator=(const insert_undo&) = delete;

  // Takes the inserted node out again (and puts back what it replaced). False, changing
  // nothing, when the removal fails; the replaced selection stays kept.
  bool undo();
  // Replaces the selection again and puts the node back, styled as the command left it.
  bool redo();
  // Keeps the styles the command left in the row, once it has laid the row out.
  void keep_styles();

 private:
  bool undo_insert();
  bool redo_insert();
  void undo_append_accent();
  void redo_append_accent();
  // Exchanges the character's accent fields with the ones the record keeps: undo puts the removed
  // accents back, redo takes them off again.
  void swap_removed_accents(bool redone);
  // Lays the equation out again from the node, with the caret right of it and no selection; a
  // redo gives the row the styles the command left.
  void refresh_after(ceq* node, bool redone);

  ceqn_edit_state& editor_;
  std::unique_ptr<ceqn_do_info> info_;
  ceq* box_ = nullptr;     // the inserted node's box
  ceq* before_ = nullptr;  // its previous sibling at insert time
  std::unique_ptr<caction_blockdelete> eraser_;  // takes the inserted node out on undo
  ceq_ptr detached_accent_;                      // the appended accent while undone
  row_styles made_styles_;                       // the row's styles as the command left them
  bool undone_ = false;
};
