/*
 * Moves the nodes of a saved selection into an empty slot of a template or the like, giving the
 * slot the form that the kind of selection calls for. The nodes change owner without being copied,
 * and the record is cleared at the end so that it no longer refers to them.
 */
#include "model/ceqn_selection_copy.h"

#include <new>

#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"

namespace {

// The slot becomes a multi-line box; false, changing nothing, when its record cannot be made.
bool make_multibox(ceq* slot) {
  auto* const record = new (std::nothrow) cinfo_multibox(0, 0);
  if (record == nullptr) return false;
  slot->kind = kind_multibox;
  slot->info.reset(record);
  return true;
}

// The slot takes the holder's children; the emptied holder is freed.
void take_children(ceq* slot, ceq* holder) {
  ceq* const content = holder->child;
  // Unlinked first, so that freeing the holder can't take the content with it.
  holder->child = nullptr;
  ceq_set_children(slot, content);
  ceq_free(holder);
}

}  // namespace

void move_selection_copy_to_slot(ceq* slot, ceqn_selection_copy* copy) {
  if (slot == nullptr || copy == nullptr) return;
  switch (copy->kind) {
    case ceqn_selection_copy::kind_whole_multibox:
      // The null test comes before make_multibox, so a record without nodes leaves the slot
      // unchanged.
      if (copy->copy.start_box == nullptr || !make_multibox(slot)) return;
      take_children(slot, copy->copy.start_box);
      break;
    case ceqn_selection_copy::kind_whole_box:
    case ceqn_selection_copy::kind_run:
      if (copy->copy.start_box == nullptr) return;
      take_children(slot, copy->copy.start_box);
      break;
    case ceqn_selection_copy::kind_lines:
      if (copy->copy.start_box == nullptr || !make_multibox(slot)) return;
      for (ceq* line = copy->copy.start_box; line != nullptr; line = line->next) line->kind = kind_box;
      ceq_set_children(slot, copy->copy.start_box);
      break;
    case ceqn_selection_copy::kind_part: {
      ceq* const part = copy->copy.start_node;
      if (part == nullptr) return;
      // A box is unwrapped and its children moved, which avoids a box directly inside the slot.
      if (part->kind == kind_box) {
        take_children(slot, part);
      } else {
        ceq_set_children(slot, part);
      }
      break;
    }
    default:
      return;
  }
  copy->copy.clear();
}
