/*
 * Turns the editor's selection into the list of elements to nudge, testing in turn for a selected
 * part, a multi-line box, a range in one box and a range over sibling lines. A selection end names
 * the node just left of the boundary, and a single null end stands for the start of its box. The
 * tree is only read.
 */
#include "editing/nudge_targets.h"

#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_edit_state.h"

namespace {

int sibling_index(const ceq* node) {
  int index = 0;
  for (const ceq* n = node->prev; n != nullptr; n = n->prev) ++index;
  return index;
}

// The children of a box from `first` up to and including `last` (null: to the end).
void add_run(std::vector<ceq*>& out, ceq* first, const ceq* last) {
  for (ceq* n = first; n != nullptr; n = n->next) {
    out.push_back(n);
    if (n == last) break;
  }
}

}  // namespace

nudge_targets find_nudge_targets(const ceqn_edit_state& editor) {
  nudge_targets t;
  if (editor.has_selection == 0) return t;
  if (ceq_is_template_or_char_part(editor.caret_node)) {
    t.kind = nudge_targets::part;
    t.box = editor.caret_node->parent;
    t.elements.push_back(editor.caret_node);
    return t;
  }
  ceq* const anchor_box = editor.sel_anchor_box;
  ceq* const end_box = editor.sel_end_box;
  if (anchor_box == nullptr || end_box == nullptr) return t;
  if (anchor_box->kind == kind_multibox) {
    t.kind = nudge_targets::multibox;
    t.box = anchor_box;
    t.elements.push_back(anchor_box);
    return t;
  }
  ceq* const anchor = editor.sel_anchor_node;
  ceq* const end = editor.sel_end_node;
  if (anchor_box == end_box) {
    t.kind = nudge_targets::one_box;
    t.box = anchor_box;
    // An empty box, or two null ends, gives the box itself rather than a run of children.
    if (anchor_box->child == nullptr || (anchor == nullptr && end == nullptr)) {
      t.whole_box = true;
      t.elements.push_back(anchor_box);
    } else if (anchor == nullptr || end == nullptr) {
      add_run(t.elements, anchor_box->child, anchor != nullptr ? anchor : end);
    } else if (anchor != end) {
      // With children a, b, c, d, anchor c and end a, the indexes are 2 and 0, so a is the earlier
      // one and the run is b, c. Equal ends leave the list empty.
      const bool anchor_earlier = sibling_index(anchor) <= sibling_index(end);
      ceq* const earlier = anchor_earlier ? anchor : end;
      add_run(t.elements, earlier->next, anchor_earlier ? end : anchor);
    }
    return t;
  }
  ceq* const lines = anchor_box->parent;
  // Boxes without a common parent leave the kind at none.
  if (lines == nullptr || lines != end_box->parent) return t;
  t.kind = nudge_targets::lines;
  t.box = lines;
  const bool anchor_upper = sibling_index(anchor_box) < sibling_index(end_box);
  ceq* const upper = anchor_upper ? anchor_box : end_box;
  ceq* const upper_node = anchor_upper ? anchor : end;
  ceq* const lower = anchor_upper ? end_box : anchor_box;
  ceq* const lower_node = anchor_upper ? end : anchor;
  t.lower_box = lower;
  add_run(t.elements, upper_node != nullptr ? upper_node->next : upper->child, nullptr);
  for (ceq* line = upper->next; line != nullptr && line != lower; line = line->next) t.elements.push_back(line);
  // The lower line is walked backwards from its end node to its first child; a null end adds
  // nothing.
  for (ceq* n = lower_node; n != nullptr; n = n->prev) t.elements.push_back(n);
  return t;
}
