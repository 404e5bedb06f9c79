/*
 * Moves each action between two owning lists: record adds to the undo list, undo shifts its newest
 * entry to the redo list, and redo hands it back through record. Because redo relies on record,
 * record leaves the redo list alone; a new edit has to call clear_redo itself for both lists
 * together to stay within the capacity.
 */
#include "editing/ceqn_action_mgr.h"

#include <utility>

ceqn_action_mgr::ceqn_action_mgr(std::uint32_t capacity) : capacity_(capacity) {
  undo_list_.reserve(capacity);
  redo_list_.reserve(capacity);
}

bool ceqn_action_mgr::record(std::unique_ptr<ceqn_action> action) {
  if (action == nullptr || action->undoable == 0 || action->state != action_done || capacity_ == 0) return false;
  // With capacity 3 and three entries held, a fourth pushes out the first.
  if (undo_list_.size() >= capacity_) undo_list_.erase(undo_list_.begin());
  undo_list_.push_back(std::move(action));
  return true;
}

bool ceqn_action_mgr::undo() {
  if (undo_list_.empty()) return false;
  merge_typing = 0;
  // Taken off the list before it runs, so the action is in neither list while it changes the tree.
  std::unique_ptr<ceqn_action> action = std::move(undo_list_.back());
  undo_list_.pop_back();
  const bool undone = action->undo();
  if (undone && action->state == action_undone) {
    // The redo list cannot be full: both lists together never hold more than the capacity.
    redo_list_.push_back(std::move(action));
    return true;
  }
  if (action->state == action_done) undo_list_.push_back(std::move(action));
  return false;
}

bool ceqn_action_mgr::redo() {
  if (redo_list_.empty()) return false;
  merge_typing = 0;
  std::unique_ptr<ceqn_action> action = std::move(redo_list_.back());
  redo_list_.pop_back();
  const bool redone = action->redo();
  if (redone && action->state == action_done) return record(std::move(action));
  if (action->state == action_undone) redo_list_.push_back(std::move(action));
  return false;
}

void ceqn_action_mgr::clear_redo() { redo_list_.clear(); }

void ceqn_action_mgr::clear() {
  redo_list_.clear();
  undo_list_.clear();
  merge_typing = 0;
}
