/*
 * Moves a saved selection into a template slot without copying nodes again. The saved kind decides
 * whether the slot becomes a multibox and whether the copy goes in whole or only its children do.
 */
#include "model/editstate/ceqn_selection_copy.h"

#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"

namespace {

// The slot becomes a multi-line box.
void make_multibox(ceq* slot) {
  slot->set_info(std::make_unique<cinfo_multibox>(0, 0));
  slot->kind = kind_multibox;
}

// The slot takes the holder's children; the emptied holder is freed.
void take_children(ceq* slot, ceq_ptr holder) {
  ceq_set_children(slot, ceq_detach_children(holder.get()));
}

}  // namespace

void move_selection_copy_to_slot(ceq* slot, ceqn_selection_copy* copy) {
  if (slot == nullptr || copy == nullptr || copy->copies == nullptr) return;
  switch (copy->kind) {
    case ceqn_selection_copy::kind_whole_multibox:
      make_multibox(slot);
      take_children(slot, std::move(copy->copies));
      break;
    case ceqn_selection_copy::kind_whole_box:
    case ceqn_selection_copy::kind_run:
      take_children(slot, std::move(copy->copies));
      break;
    case ceqn_selection_copy::kind_lines:
      make_multibox(slot);
      // Relabelling comes first, while `copies` still heads the chain.
      for (ceq* line = copy->copies.get(); line != nullptr; line = line->next) line->kind = kind_box;
      ceq_set_children(slot, std::move(copy->copies));
      break;
    case ceqn_selection_copy::kind_part:
      // A copied box gives up its children; any other copied node becomes the slot's child itself.
      if (copy->copies->kind == kind_box) {
        take_children(slot, std::move(copy->copies));
      } else {
        ceq_set_children(slot, std::move(copy->copies));
      }
      break;
    default:
      return;
  }
  // These links point at nodes the slot now owns or that went with the holder.
  copy->copy.clear();
}
