#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/editstate/ceqn_action.h"

// The undo and redo lists of one editor, each bounded by the capacity. The lists own their
// actions; an action lives in at most one of them.
class ceqn_action_mgr {
 public:
  explicit ceqn_action_mgr(std::uint32_t capacity);

  // Keeps a done, undoable action as the newest undo entry; a full list drops its oldest entry.
  // A null, non-undoable or not-done action is refused (and destroyed).
  bool record(std::unique_ptr<ceqn_action> action);
  // Undoes the newest undo entry and moves it to the redo list. False when there is nothing to
  // undo or the action fails; a failed action that is still done stays the newest undo entry,
  // one left in any other state is dropped.
  bool undo();
  // Redoes the newest redo entry and records it again; failures as for undo.
  bool redo();
  void clear_redo();
  // Drops both lists; the capacity stays.
  void clear();

  ceqn_action* last_undo() const { return undo_list_.empty() ? nullptr : undo_list_.back().get(); }
  bool can_undo() const { return !undo_list_.empty(); }
  bool can_redo() const { return !redo_list_.empty(); }
  std::uint32_t capacity() const { return capacity_; }
  std::uint32_t undo_count() const { return static_cast<std::uint32_t>(undo_list_.size()); }
  std::uint32_t redo_count() const { return static_cast<std::uint32_t>(redo_list_.size()); }

  std::uint8_t merge_typing = 0;  // the next typing, Return, Delete or Backspace may merge

 private:
  std::uint32_t capacity_;
  std::vector<std::unique_ptr<ceqn_action>> undo_list_;  // oldest first
  std::vector<std::unique_ptr<ceqn_action>> redo_list_;  // most recently undone last
};
