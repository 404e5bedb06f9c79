/*
 * Inserts a detached row or multi-line box at the caret by moving its nodes, not copying them. The
 * caret's box is cut in two at the caret, the content goes in between, and the cut-off tail is
 * joined behind the last inserted node. Afterwards the changed part is marked for layout and
 * restyled, and the caret is put at the end of the inserted range.
 */
#include "model/auto_style.h"
#include "model/caction_blockdelete.h"
#include "model/caret_insert.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"
#include "model/ceq_search.h"
#include "model/ceq_subtree_flags.h"
#include "model/ceqn_edit_state.h"
#include "model/ceqn_selection_copy.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

void take_back_color(ceq* box, const ceq* from) {
  // A colour the box already has wins; zero counts as none.
  if (box->back_color == 0) box->back_color = from->back_color;
}

// Marks a box or multi-line box for a fresh layout and restyles its rows.
void mark_and_restyle(ceq* holder) {
  ceq_set_subtree_flags(holder, mask_laid_out_and_drawn, false);
  if (holder->kind != kind_multibox) {
    apply_auto_styles(holder);
    return;
  }
  for (ceq* line = holder->child; line != nullptr; line = line->next) apply_auto_styles(line);
}

}  // namespace

// On success the source is used up: its nodes now belong to the equation and its emptied holders
// are freed. The early false returns leave it with the caller.
bool ceqn_edit_state::insert_subtree_at_caret(ceq* source, ceqn_node_range& range) {
  range.clear();
  if (has_selection != 0 || source == nullptr || source->child == nullptr || caret_box == nullptr) return false;
  if (source->kind != kind_box && source->kind != kind_multibox) return false;
  enter_line_at_caret(*this);
  ceq* const c = caret_box;
  // With a b before the caret and c d after it, c d is cut off here; inserting x y then gives a b
  // x y c d, with the caret after y.
  ceq* const rest = cut_children_after(c, caret_node);
  // A multi-line source of one line goes in as that line's row.
  ceq_ptr wrapper;
  ceq* s = source;
  if (s->kind == kind_multibox && s->child->next == nullptr) {
    // The wrapper frees the emptied multi-line box on return.
    wrapper.reset(s);
    s = ceq_unlink(s->child);
  }
  ceq* changed = c;
  if (s->kind == kind_box) {
    ceq* const content = cut_children_after(s, nullptr);
    range = {c, c, content, ceq_last_sibling(content)};
    link_children_after(c, caret_node, content);
    link_children_after(c, range.end_node, rest);
    take_back_color(c, s);
    ceq_free(s);
  } else {
    ceq* const first = s->child;
    // At least two lines are left here, so last differs from first, which is freed below.
    // Inserting lines x and y between a and b gives the lines a x and y b.
    ceq* const last = ceq_last_sibling(first);
    ceq* const first_content = cut_children_after(first, nullptr);
    range = {c, last, first_content, ceq_last_sibling(last->child)};
    link_children_after(c, caret_node, first_content);
    link_children_after(last, range.end_node, rest);
    take_back_color(c, first);
    if (c->parent != nullptr && c->parent->kind == kind_multibox) {
      ceq* const others = first->next;
      ceq_unlink(first);
      ceq_free(first);
      if (others != nullptr) {
        // The remaining lines are detached from s before it is freed, as they live on in the
        // caret's multi-line box.
        s->child = nullptr;
        for (ceq* line = others; line != nullptr; line = line->next) line->parent = nullptr;
        others->prev = nullptr;
        ceq_insert_after(c, others);
      }
      ceq_free(s);
      changed = c->parent;
    } else {
      // The source's lines take the box's place, the box standing for their first line.
      take_node_place(*this, c, s);
      ceq_insert_before(first, c);
      ceq_unlink(first);
      ceq_free(first);
      changed = s;
    }
  }
  mark_and_restyle(changed);
  invalidate(changed->kind == kind_multibox ? changed : c->child != nullptr ? c->child : c);
  caret_box = range.end_box;
  caret_node = range.end_node;
  refresh_after_change();
  return true;
}

bool ceqn_edit_state::replace_node(ceq* old_node, ceq* new_node) {
  if (old_node == nullptr || new_node == nullptr || old_node->kind != new_node->kind) return false;
  take_node_place(*this, old_node, new_node);
  return true;
}
