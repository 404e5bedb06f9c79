/*
 * Turns clicks and drags into caret positions and selections. A click hit-tests the tree and
 * stores the result as both caret and anchor; a drag then keeps that anchor and moves only the
 * other end. A selection runs from just after sel_anchor_node to sel_end_node, with null meaning
 * before the first child. When the two ends lie at different depths, the anchor is lifted to the
 * level of the moving end, so whole elements are selected.
 */
#include <optional>
#include <vector>

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/elements/geometry_rects.h"
#include "model/settings/view_scale.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"

namespace {

// The refresh every mouse operation ends with; a click also starts the next Tab cycle afresh and
// marks the format stale.
void refresh_after_mouse(ceqn_editor& editor, bool click) {
  if (click) {
    editor.tab_state = 0;
    editor.format_stale = 1;
  }
  editor.update_format_state();
  editor.update_caret_rect();
  editor.update_goal_column();
  editor.actions.merge_typing = 0;
}

std::int32_t middle(const myrect& r) { return (r.left + r.right) / 2; }

}  // namespace

bool ceqn_editor::click_at(mypoint point) {
  double_click_state = false;
  ceq* const r = root();
  if (r == nullptr) return false;
  // Nudged nodes first, the most recently nudged first, where they are drawn.
  std::vector<ceq*> nudged;
  nudges.for_each([&nudged](ceq* node) { nudged.push_back(node); });
  for (auto it = nudged.rbegin(); it != nudged.rend(); ++it) {
    ceq* const b = *it;
    myrect parent_rect = b->box;
    if (b->parent != nullptr) {
      myrect extent;
      absolute_rects_nudged(b->parent, view_rate, parent_rect, extent);
    } else {
      parent_rect = myrect();
    }
    // hit_test adds the node's own box to the rectangle it is given, so this must be the parent's
    // rectangle, shifted by the node's scaled nudge. A node without a parent starts from an empty
    // rectangle.
    parent_rect.offset(scale_nudge(b->nudge().x, view_rate), scale_nudge(b->nudge().y, view_rate));
    if (const std::optional<caret_position> hit = hit_test(b, parent_rect, point, false)) {
      caret_box = hit->box;
      caret_node = hit->node;
      anchor_box = hit->box;
      anchor_node = hit->node;
      has_selection = 0;
      refresh_after_mouse(*this, true);
      return true;
    }
  }
  // With the left Alt key down, the click selects a template part or accent, but only after the
  // nudged nodes have had their turn.
  if (platform::current_services().keys.is_down(platform::vk_lmenu)) return select_part_at(point);
  const std::optional<caret_position> hit = hit_test(r, myrect(), point, false);
  // A miss clears the anchor, so a following drag finds nothing to extend from. The caret keeps
  // its old place.
  anchor_box = hit ? hit->box : nullptr;
  anchor_node = hit ? hit->node : nullptr;
  has_selection = 0;
  if (!hit) return false;
  caret_box = hit->box;
  caret_node = hit->node;
  refresh_after_mouse(*this, true);
  ceq_set_subtree_flags(r, flag_drawn, false);
  return true;
}

bool ceqn_editor::select_part_at(mypoint point) {
  double_click_state = false;
  ceq* const r = root();
  const std::optional<caret_position> hit = r != nullptr ? hit_test(r, myrect(), point, true) : std::nullopt;
  anchor_box = nullptr;
  anchor_node = nullptr;
  if (!hit) {
    has_selection = 0;
    return false;
  }
  ceq* const part = hit->node;
  const bool is_part = part != nullptr && part->parent != nullptr &&
                       (part->parent->kind == kind_template || part->parent->kind == kind_char);
  // A part belongs to a template or character, so the box that holds the selection is two levels
  // up.
  ceq* const c = is_part ? part->parent->parent : hit->box;
  sel_anchor_node = is_part ? part : nullptr;
  sel_end_node = part;
  sel_end_box = c;
  sel_anchor_box = c;
  has_selection = 1;
  // The part stays as the caret node, which is how the collapse methods recognise a selected part.
  caret_node = part;
  caret_box = c;
  refresh_after_mouse(*this, true);
  ceq_set_subtree_flags(r, flag_drawn, false);
  return true;
}

// Selects the unbroken run of siblings of one kind around the caret node, or around the first
// child when the caret is at the box start. An empty box gives false.
bool ceqn_editor::select_run_at_caret() {
  ceq* const p = caret_box;
  if (p == nullptr) return false;
  ceq* const q = caret_node != nullptr ? caret_node : p->child;
  if (q == nullptr) return false;
  has_selection = 1;
  sel_anchor_box = p;
  sel_end_box = p;
  ceq* last = q;
  while (last->next != nullptr && last->next->kind == last->kind) last = last->next;
  ceq* first = q;
  while (first->prev != nullptr && first->prev->kind == first->kind) first = first->prev;
  sel_end_node = last;
  // The anchor is the node before the run. For two characters followed by a template, with the
  // caret after the second character, the anchor is null and the end is that second character.
  sel_anchor_node = first->prev;
  caret_node = nullptr;
  anchor_node = nullptr;
  anchor_box = p;
  refresh_after_mouse(*this, true);
  return true;
}

bool ceqn_editor::select_box_content() {
  ceq* const p = caret_box;
  if (p == nullptr) return false;
  has_selection = 1;
  sel_anchor_box = p;
  sel_end_box = p;
  sel_anchor_node = nullptr;
  sel_end_node = ceq_last_sibling(p->child);
  caret_node = nullptr;
  anchor_box = p;
  anchor_node = nullptr;
  refresh_after_mouse(*this, true);
  return true;
}

void ceqn_editor::select_to_point(mypoint point) {
  const std::optional<caret_position> hit = anchor_box != nullptr ? hit_test_upward(anchor_box, point) : std::nullopt;
  if (!hit) {
    refresh_after_mouse(*this, false);
    return;
  }
  ceq* const r = hit->box;
  // Turns an empty range back into a plain caret at the place where the drag began.
  const auto back_to_anchor = [this] {
    caret_box = anchor_box;
    caret_node = anchor_node;
    has_selection = 0;
    refresh_after_mouse(*this, false);
  };
  if (r == anchor_box && (anchor_box->child == nullptr || hit->node == anchor_node)) return back_to_anchor();
  sel_end_box = r;
  sel_end_node = hit->node;
  ceq* const lines = r->parent != nullptr && r->parent->kind == kind_multibox ? r->parent : nullptr;
  // Ends in lines of the same multibox are already on one level, so the anchor is used as it
  // stands.
  if (lines != nullptr && anchor_box->parent == lines) {
    sel_anchor_box = anchor_box;
    sel_anchor_node = anchor_node;
  } else {
    // Lifting needs a node to climb from: an anchor at the box start uses the first child, and one
    // in an empty box uses the box's parent.
    ceq* const start = anchor_node != nullptr ? anchor_node : anchor_box->child != nullptr ? anchor_box->child : anchor_box->parent;
    ceq* a = start;
    // Lifted to the level of the moving end: a child of r, or of a line of r's multibox.
    while (a != nullptr && a->parent != nullptr &&
           (lines != nullptr ? a->parent->parent != lines : a->parent != r)) {
      a = a->parent;
    }
    // The climb found no common level, so the earlier selection stays as it was.
    if (a == nullptr || a->parent == nullptr) {
      refresh_after_mouse(*this, false);
      return;
    }
    sel_anchor_box = a->parent;
    // If the anchor's own box is already the right level, its node is kept, even when null;
    // otherwise the lifted element takes its place.
    sel_anchor_node = a->parent == anchor_box ? anchor_node : a;
    // With a lifted element spanning 10 to 90, the middle is 50: a start ending at 30 moves the
    // anchor to the element before, and one ending at 70 leaves the lifted element out of a drag
    // to the right.
    if (sel_anchor_node != nullptr) {
      myrect start_rect;
      myrect lifted_rect;
      myrect extent;
      absolute_rects(start, start_rect, extent);
      absolute_rects(a, lifted_rect, extent);
      // A drag begun in the left half of the lifted element takes that element in.
      if (start_rect.right < middle(lifted_rect)) sel_anchor_node = sel_anchor_node->prev;
      // A drag that stays inside the element it began in (from a radicand in a numerator into
      // the denominator) selects that element rather than nothing.
      if (sel_anchor_box == sel_end_box && sel_anchor_node == sel_end_node && a != start && lifted_rect.contains(point)) {
        sel_anchor_node = a->prev;
        sel_end_node = a;
      }
    }
  }
  // Lifting can bring both ends to the same position, which selects nothing, so the test is made
  // again here.
  if (sel_anchor_box == sel_end_box && sel_anchor_node == sel_end_node) return back_to_anchor();
  has_selection = 1;
  refresh_after_mouse(*this, false);
}
