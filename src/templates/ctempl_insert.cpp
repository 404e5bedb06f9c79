/*
 * Puts a finished template into the equation at the caret and records what undo needs.
 * insert_stamped applies the editor's format to a template and its two children, then passes it to
 * insert_template_at_caret. That function makes its checks, deals with the selection, fills in the
 * undo record, links the node and moves the caret into the main slot. Every failure returns before
 * the record reaches info.
 */
#include "templates/ctempl_insert.h"

#include <memory>
#include <utility>

#include "core/invariant.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/editstate/caret_insert.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/ceqn_selection_copy.h"
#include "model/editstate/cinfo_do_insert.h"
#include "platform/services.h"

namespace {

// Selects what a kept selection brought into the slot and gives it the slot's size.
void select_slot_content(ceqn_edit_state& editor, ceq* slot) {
  editor.sel_anchor_box = slot;
  editor.sel_end_box = slot;
  // A null anchor node with the last sibling as the end spans the slot's whole content; the caller
  // has checked that the slot has a child.
  editor.sel_anchor_node = nullptr;
  editor.sel_end_node = ceq_last_sibling(slot->child);
  editor.has_selection = 1;
  editor.normalize_selection_size();
}

}  // namespace

std::uint32_t insert_format_level(const ceqn_edit_state& editor) {
  return static_cast<std::uint32_t>(editor.format_size_level);
}

void stamp_insert_format(const ceqn_edit_state& editor, ceq* node, std::uint32_t level) {
  // The inserts stamp only the nodes of a template they have just made whole.
  VELMORANT_ASSERT(node != nullptr);
  if (node == nullptr) return;
  node->level = level;
  node->set_flags(flag_explicit_level, (static_cast<std::uint32_t>(editor.format_attributes) & flag_explicit_level) != 0);
  node->set_color(static_cast<std::uint32_t>(editor.format_color));
}

bool insert_template_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr owned) {
  // The record and the checks need the node, while ownership stays in owned until link_at_caret
  // takes it.
  ceq* const node = owned.get();
  if (node == nullptr) return false;
  auto record = std::make_unique<cinfo_do_insert>();
  const ceqn_element* const behaviour = behaviour_of(node);
  ceq* const slot = behaviour != nullptr ? behaviour->main_child(node) : nullptr;
  if (slot == nullptr) return false;
  if (insert_box(editor) == nullptr) return false;

  std::unique_ptr<caction_blockdelete> deletion;
  ceqn_selection_copy copy;
  bool kept = false;
  if (editor.has_selection != 0) {
    if (is_empty_selection(editor)) {
      // An empty selection leaves nothing to delete or keep, so the record's deletion stays null.
      drop_empty_selection(editor);
    } else {
      // The copy must be taken before delete_selection removes the content.
      if (platform::current_services().state.settings.keep_selection != 0) kept = editor.save_selection(copy);
      deletion = delete_selection(editor);
      if (!deletion) {
        // This early return has to release the copy itself, as the normal path does at its end.
        editor.free_selection_copy(copy);
        return false;
      }
    }
  }

  record->inserted = node;
  record->deletion = std::move(deletion);
  info.set_template(std::move(record));
  if (kept) move_selection_copy_to_slot(slot, &copy);
  link_at_caret(editor, std::move(owned));
  // Set after linking, because link_at_caret still needs the old caret position.
  editor.caret_box = slot;
  editor.caret_node = nullptr;
  if (kept && slot->child != nullptr) select_slot_content(editor, slot);
  editor.free_selection_copy(copy);
  editor.format_stale = 1;
  return true;
}

bool insert_stamped(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr owned) {
  ceq* const node = owned.get();
  if (node == nullptr) return false;
  // Read once, so the template and both children share one level whatever the factory gave them.
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node, level);
  stamp_insert_format(editor, node->child, level);
  stamp_insert_format(editor, node->child->next, level);
  return insert_template_at_caret(editor, info, std::move(owned));
}
