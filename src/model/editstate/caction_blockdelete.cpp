#include "model/editstate/caction_blockdelete.h"

#include <utility>

#include "core/invariant.h"
#include "model/elements/auto_style.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_edit_state.h"
#include "platform/services.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

// True when a comes before b in their sibling chain.
bool ceq_is_before(const ceq* a, const ceq* b) {
  for (const ceq* n = a->next; n != nullptr; n = n->next) {
    if (n == b) return true;
  }
  return false;
}

int line_index(const ceq* line) {
  int index = 0;
  for (const ceq* n = line->prev; n != nullptr; n = n->prev) ++index;
  return index;
}

}  // namespace

ceq* node_right_of(const ceq* box, const ceq* node) { return node != nullptr ? node->next : box->child; }

ceq_ptr cut_children_after(ceq* box, ceq* node) {
  ceq* const rest = node_right_of(box, node);
  if (node != nullptr) {
    node->next = nullptr;
  } else {
    box->child = nullptr;
  }
  if (rest == nullptr) return nullptr;
  rest->prev = nullptr;
  for (ceq* n = rest; n != nullptr; n = n->next) n->parent = nullptr;
  return ceq_ptr(rest);
}

ceq* link_children_after(ceq* box, ceq* node, ceq_ptr chain) {
  if (chain == nullptr) return nullptr;
  if (node != nullptr) return ceq_insert_after(node, std::move(chain));
  if (box->child != nullptr) return ceq_insert_before(box->child, std::move(chain));
  return ceq_set_children(box, std::move(chain));
}

ceq_ptr detach_chain(ceq* box, ceq* first, ceq* last) {
  ceq* const before = first->prev;
  ceq* const after = last->next;
  if (before != nullptr) {
    before->next = after;
  } else {
    box->child = after;
  }
  if (after != nullptr) after->prev = before;
  first->prev = nullptr;
  last->next = nullptr;
  for (ceq* n = first; n != nullptr; n = n->next) n->parent = nullptr;
  return ceq_ptr(first);
}

ceq_ptr take_node_place(ceqn_edit_state& editor, ceq* old, ceq_ptr replacement) {
  if (old->parent == nullptr && old->prev == nullptr && old->next == nullptr) {
    // A node of the tree without parent or siblings is its root.
    VELMORANT_ASSERT(editor.root() == old);
    // Out of the tree (cannot happen): nothing moves and the replacement comes back.
    if (editor.root() != old) return replacement;
    return editor.set_root(std::move(replacement));
  }
  ceq_insert_before(old, std::move(replacement));
  return ceq_detach(old);
}

void caction_blockdelete::clear_fields() {
  mode = 0;
  result_box = nullptr;
  result_node = nullptr;
  swapped.reset();
  anchor_box = nullptr;
  end_box = nullptr;
  anchor_node = nullptr;
  end_node = nullptr;
  first_line.reset();
  last_line = nullptr;
  first_removed.reset();
  last_removed = nullptr;
}

bool caction_blockdelete::execute() {
  if (editor == nullptr || state != action_new || editor->has_selection == 0) return false;
  clear_fields();
  if (editor->has_selection == 1 && ceq_is_template_or_char_part(editor->caret_node)) {
    platform::current_services().prompter.beep();
    return false;
  }
  ceq* const a = editor->sel_anchor_box;
  ceq* const b = editor->sel_end_box;
  if (a == nullptr || b == nullptr) return false;
  ceq* const d = editor->sel_anchor_node;
  ceq* const c = editor->sel_end_node;
  anchor_box = a;
  end_box = b;
  anchor_node = d;
  end_node = c;
  if (a->kind == kind_multibox) {
    if (!delete_multibox(a)) return false;
  } else if (a == b) {
    if (a->child == nullptr) return false;
    delete_in_box(a, d, c);
  } else {
    if (a->parent == nullptr || a->parent != b->parent || a->parent->kind != kind_multibox) return false;
    delete_across_lines(a, b, d, c);
  }
  finish_deletion();
  return true;
}

bool caction_blockdelete::delete_multibox(ceq* multibox) {
  const ceq* const line = multibox->child;
  ceq_ptr box = celem_box::create(line != nullptr ? line->subtype : 0,
                                  line != nullptr ? line->level : multibox->level);
  if (line != nullptr) {
    box->style = line->style;
    box->flags = line->flags & ~flag_visited;
    box->set_color(line->color());
    box->set_back_color(line->back_color());
  }
  result_box = box.get();
  swapped = take_node_place(*editor, multibox, std::move(box));
  mode = mode_multibox;
  return true;
}

void caction_blockdelete::delete_in_box(ceq* box, ceq* d, ceq* c) {
  result_box = box;
  if (d == nullptr && c == nullptr) {
    mode = mode_box_content;
    first_removed = cut_children_after(box, nullptr);
    return;
  }
  mode = mode_run;
  if (d == c) {
    result_node = d;
    return;
  }
  ceq* start = nullptr;
  ceq* last = nullptr;
  if (d == nullptr) {
    last = c;
  } else if (c == nullptr) {
    last = d;
  } else if (ceq_is_before(c, d)) {
    start = c;
    last = d;
  } else {
    start = d;
    last = c;
  }
  result_node = start;
  last_removed = last;
  detach_run();
}

// The run ends at last_removed and starts right of result_node; it is empty when the two
// selection ends met.
void caction_blockdelete::detach_run() {
  if (last_removed == nullptr) return;
  first_removed = detach_chain(result_box, node_right_of(result_box, result_node), last_removed);
}

void caction_blockdelete::delete_across_lines(ceq* a, ceq* b, ceq* d, ceq* c) {
  // Lines are ordered by their place in the multibox, which needs no layout.
  const bool anchor_is_upper = line_index(a) < line_index(b);
  ceq* upper = anchor_is_upper ? a : b;
  ceq* u = anchor_is_upper ? d : c;
  ceq* lower = anchor_is_upper ? b : a;
  ceq* l = anchor_is_upper ? c : d;
  // An end at a line break moves into the line beyond it, but never so far that both ends meet
  // in one line: the break between the two lines is what such a selection deletes.
  if (u != nullptr && u->next == nullptr && upper->next != nullptr && upper->next != lower) {
    upper = upper->next;
    u = nullptr;
  }
  if (l == nullptr && lower->prev != nullptr && lower->prev != upper) {
    lower = lower->prev;
    l = ceq_last_sibling(lower->child);
  }
  if (anchor_is_upper) {
    anchor_box = upper;
    anchor_node = u;
    end_box = lower;
    end_node = l;
  } else {
    end_box = upper;
    end_node = u;
    anchor_box = lower;
    anchor_node = l;
  }
  result_box = upper;
  result_node = u;
  last_line = lower;
  last_removed = l;
  join_lines();
  mode = upper->prev == nullptr && upper->next == nullptr ? mode_lines_joined_to_box : mode_lines_joined;
  if (mode == mode_lines_joined_to_box) take_multibox_place();
}

// Removes the upper line's tail and the lower line's head and what lies between, and joins
// what is left of the two lines into the upper one.
void caction_blockdelete::join_lines() {
  ceq* const upper = result_box;
  first_removed = cut_children_after(upper, result_node);
  link_children_after(upper, result_node, cut_children_after(last_line, last_removed));
  first_line = detach_chain(upper->parent, upper->next, last_line);
}

// The inverse of join_lines.
void caction_blockdelete::split_lines() {
  ceq* const upper = result_box;
  link_children_after(last_line, last_removed, cut_children_after(upper, result_node));
  link_children_after(upper, result_node, std::move(first_removed));
  ceq* const lines = ceq_insert_after(upper, std::move(first_line));
  ceq_set_subtree_flags(upper, mask_laid_out_and_drawn, false);
  for (ceq* line = lines; line != nullptr; line = line->next) {
    ceq_set_subtree_flags(line, mask_laid_out_and_drawn, false);
    if (line == last_line) break;
  }
}

// Mode 2: the upper line, the multibox's only line left, takes the multibox's place.
void caction_blockdelete::take_multibox_place() {
  ceq* const multibox = result_box->parent;
  swapped = take_node_place(*editor, multibox, ceq_detach(result_box));
}

// The inverse: the multibox takes the upper line's place again, with the line inside it.
void caction_blockdelete::put_multibox_back() {
  ceq* const multibox = swapped.get();
  ceq_set_children(multibox, take_node_place(*editor, result_box, std::move(swapped)));
}

void caction_blockdelete::finish_deletion() {
  editor->clear_selection();
  editor->extending = 0;
  editor->caret_box = result_box;
  editor->caret_node = result_node;
  ceq* from = result_node;
  if (from == nullptr) from = result_box->child != nullptr ? result_box->child : result_box;
  editor->invalidate(from);
  editor->refresh_after_change();
  state = action_done;
}

bool caction_blockdelete::undo() {
  if (editor == nullptr || state != action_done) return false;
  ceq* box = result_box;
  ceq* run = nullptr;
  switch (mode) {
    case mode_lines_joined_to_box:
      put_multibox_back();
      [[fallthrough]];
    case mode_lines_joined:
      split_lines();
      break;
    case mode_run:
      run = link_children_after(box, result_node, std::move(first_removed));
      break;
    case mode_multibox:
      // The new box goes out of the tree and is held until redo.
      box = swapped.get();
      swapped = take_node_place(*editor, result_box, std::move(swapped));
      break;
    case mode_box_content:
      link_children_after(box, nullptr, std::move(first_removed));
      break;
    default:
      return false;
  }
  editor->invalidate(box->child != nullptr ? box->child : box);
  ceq_set_subtree_flags(box, mask_laid_out_and_drawn, false);
  // The deletion restyled what stayed (a letter run may have stopped spelling a function name).
  // A run comes back as if each node were inserted again, which restyles it as typing did; rows
  // that got whole lines or contents back are styled again as a whole.
  if (run != nullptr) {
    for (ceq* n = run; n != nullptr; n = n->next) {
      n->set_flags(flag_new, true);
      editor->invalidate(n);
      if (n == last_removed) break;
    }
  } else if (box->kind == kind_multibox || (box->parent != nullptr && box->parent->kind == kind_multibox)) {
    ceq* const lines = box->kind == kind_multibox ? box : box->parent;
    for (ceq* line = lines->child; line != nullptr; line = line->next) apply_auto_styles(line);
  } else {
    apply_auto_styles(box);
  }
  editor->clear_selection();
  editor->sel_anchor_box = anchor_box;
  editor->sel_end_box = end_box;
  editor->sel_anchor_node = anchor_node;
  editor->sel_end_node = end_node;
  editor->caret_box = nullptr;
  editor->caret_node = nullptr;
  editor->has_selection = 1;
  editor->refresh_after_change();
  state = action_undone;
  return true;
}

bool caction_blockdelete::redo() {
  if (editor == nullptr || state != action_undone) return false;
  switch (mode) {
    case mode_lines_joined:
    case mode_lines_joined_to_box:
      join_lines();
      if (mode == mode_lines_joined_to_box) take_multibox_place();
      break;
    case mode_run:
      detach_run();
      break;
    case mode_multibox:
      // The anchor box is the multibox, in the tree while undone.
      swapped = take_node_place(*editor, anchor_box, std::move(swapped));
      break;
    case mode_box_content:
      first_removed = cut_children_after(result_box, nullptr);
      break;
    default:
      return false;
  }
  finish_deletion();
  return true;
}
