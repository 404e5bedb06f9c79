/*
 * Reverses and repeats one insert along a path chosen by the kind in its result. An appended
 * accent is detached and attached again, removed accents are swapped with the record, and anything
 * else is taken out by a block delete that is itself undone and redone. Calls must alternate:
 * undone_ turns away a second undo and a redo with no undo before it. Each path that succeeds,
 * except the undo of a plain insert, ends in refresh_after.
 */
#include "editing/insert_undo.h"

#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/cinfo_do_insert.h"

// Must run while the inserted node is still in the tree, because its box and left neighbour are
// read from the live links here. For an accent record only the box is noted.
insert_undo::insert_undo(ceqn_edit_state& editor, std::unique_ptr<ceqn_do_info> info)
    : editor_(editor), info_(std::move(info)) {
  if (auto* const record = dynamic_cast<cinfo_do_insert*>(info_->record()); record != nullptr) {
    box_ = record->inserted->parent;
    // When record->first is set, the span to erase starts there. With siblings a, f, n, where f is
    // first and n is inserted, before_ is a, and undo takes out both f and n.
    before_ = record->first != nullptr ? record->first->prev : record->inserted->prev;
  } else if (auto* const accent = dynamic_cast<cinfo_do_append_accent*>(info_->record()); accent != nullptr) {
    box_ = accent->character->parent;
  } else if (auto* const removed = dynamic_cast<cinfo_do_delete_accent*>(info_->record()); removed != nullptr) {
    box_ = removed->character->parent;
  }
}

bool insert_undo::undo() {
  if (undone_) return false;
  if (info_->kind() == ceqn_do_info::kind_append_accent) {
    undo_append_accent();
  } else if (info_->kind() == ceqn_do_info::kind_delete_accent) {
    swap_removed_accents(false);
  } else if (!undo_insert()) {
    return false;
  }
  undone_ = true;
  return true;
}

bool insert_undo::redo() {
  if (!undone_) return false;
  if (info_->kind() == ceqn_do_info::kind_append_accent) {
    redo_append_accent();
  } else if (info_->kind() == ceqn_do_info::kind_delete_accent) {
    swap_removed_accents(true);
  } else if (!redo_insert()) {
    return false;
  }
  undone_ = false;
  return true;
}

bool insert_undo::undo_insert() {
  auto* const record = static_cast<cinfo_do_insert*>(info_->record());
  // Once a removal has succeeded, the same eraser is kept and later undos replay it with redo. A
  // failed first removal drops it, so the next try builds a new one.
  if (eraser_ == nullptr) {
    eraser_ = std::make_unique<caction_blockdelete>(&editor_);
    editor_.clear_selection();
    editor_.sel_anchor_box = box_;
    editor_.sel_end_box = box_;
    editor_.sel_anchor_node = before_;
    editor_.sel_end_node = record->inserted;
    editor_.caret_box = nullptr;
    editor_.caret_node = nullptr;
    editor_.has_selection = 1;
    if (!eraser_->execute()) {
      // The replaced selection stays with the record: it is still out of the tree.
      eraser_.reset();
      editor_.clear_selection();
      editor_.caret_box = box_;
      editor_.caret_node = record->inserted;
      return false;
    }
  } else if (!eraser_->redo()) {
    return false;
  }
  // The replaced selection goes back only after the inserted nodes are out. If that fails, the
  // eraser is undone so that the call leaves no half step.
  if (record->deletion != nullptr && !record->deletion->undo()) {
    eraser_->undo();
    return false;
  }
  return true;
}

bool insert_undo::redo_insert() {
  auto* const record = static_cast<cinfo_do_insert*>(info_->record());
  if (eraser_ == nullptr) return false;
  // Redo runs the steps of undo in reverse order: the replaced selection leaves first, then the
  // inserted nodes return.
  if (record->deletion != nullptr && !record->deletion->redo()) return false;
  if (!eraser_->undo()) {
    if (record->deletion != nullptr) record->deletion->undo();
    return false;
  }
  refresh_after(record->inserted, true);
  return true;
}

void insert_undo::undo_append_accent() {
  auto* const record = static_cast<cinfo_do_append_accent*>(info_->record());
  detached_accent_ = ceq_remove_last_accent(record->character);
  refresh_after(record->character, false);
}

void insert_undo::redo_append_accent() {
  auto* const record = static_cast<cinfo_do_append_accent*>(info_->record());
  ceq_attach_accent_at(record->character, std::move(detached_accent_));
  refresh_after(record->character, true);
}

void insert_undo::swap_removed_accents(bool redone) {
  auto* const record = static_cast<cinfo_do_delete_accent*>(info_->record());
  auto* const chr = ceq_info_as<cinfo_char>(record->character);
  if (chr != nullptr) {
    std::swap(chr->accents, record->accents);
    std::swap(chr->first_attached, record->first_attached);
  }
  refresh_after(record->character, redone);
}

void insert_undo::keep_styles() { made_styles_.keep(box_); }

void insert_undo::refresh_after(ceq* node, bool redone) {
  editor_.clear_selection();
  editor_.extending = 0;
  editor_.caret_box = node->parent != nullptr && node->parent->kind != kind_char ? node->parent : box_;
  editor_.caret_node = node;
  editor_.invalidate(node);
  // The styles go in before the refresh, so that the layout works with them.
  if (redone) made_styles_.restore();
  editor_.refresh_after_change();
}
