/*
 * Carries out one Delete or Backspace step on the equation tree, and takes it back or repeats it.
 * execute chooses the case from the selection and the element at the caret: a block delete, a
 * dissolved accent template, a template that is merely selected, a lost accent, a removed node, or
 * two joined lines. The cases that change the tree themselves fill a record of their own kind in
 * info, which owns what was taken out; undo and redo switch on that kind. Records also hold plain
 * pointers to neighbouring nodes, so undo and redo have to alternate, which the state checks
 * enforce.
 */
#include "editing/caction_delete.h"

#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/elements/celem_rows.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

bool has_accents(const ceq* node) {
  if (node->kind != kind_char) return false;
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr && info->first_attached != nullptr;
}

bool is_accent_template(const ceq* node) {
  return node->kind == kind_template && (node->subtype == template_left_accent ||
                                         node->subtype == template_upper_accent ||
                                         node->subtype == template_right_accent);
}

// The slot of an accent template: its first row box.
ceq* template_slot(const ceq* node) {
  // Children of other kinds are passed over, so the slot need not be the first child. The result
  // is null when the template has no row box.
  for (ceq* child = node->child; child != nullptr; child = child->next) {
    if (child->kind == kind_box) return child;
  }
  return nullptr;
}

// From the node on (from the box's start, the box's painted bit included, when the node is
// null) marks every node to the end of its row for layout and painting: nodes may have come
// from another row (a joined line), where they were painted relative to that row.
void mark_rest_of_row(ceq* box, ceq* node) {
  if (node == nullptr) box->flags &= ~flag_drawn;
  // In a row a b c with node b, this marks b and c and leaves a as it was.
  for (ceq* n = node != nullptr ? node : box->child; n != nullptr; n = n->next) {
    n->flags |= flag_changed;
    n->flags &= ~flag_drawn;
  }
}

// Two lines joined after the joint: what follows it is laid out again; answers the node to
// invalidate from.
ceq* mark_joint(ceq* box, ceq* joint) {
  mark_rest_of_row(box, joint);
  return joint != nullptr ? joint : box;
}

}  // namespace

caction_delete_step::caction_delete_step(ceqn_edit_state* editor, std::int32_t type, bool forward)
    : ceqn_action(editor, type, true), forward_(forward) {}

ceq* caction_delete_step::element_at_caret() const {
  // The caret stands right of caret_node, and a null caret_node means the start of the row. In a
  // row a b with the caret between them, Backspace gets a and Delete gets b.
  if (editor->caret_box == nullptr) return nullptr;
  if (!forward_) return editor->caret_node;
  return node_right_of(editor->caret_box, editor->caret_node);
}

bool caction_delete_step::execute() {
  if (editor == nullptr) return false;
  // A command that is already done is being run again to extend its run of removed nodes. That
  // works for a normal record alone, as the other kinds have no run to add to; an undone command
  // is refused too, being neither new nor done.
  const bool merging = state == action_done;
  if (merging ? info.kind() != ceqn_delete_info::kind_normal : state != action_new) return false;
  if (editor->has_selection != 0) {
    if (merging) return false;
    // The nested command is kept only if it succeeds. undo and redo look at block before info, so
    // a failed one left here would be taken for the work to reverse.
    block = std::make_unique<caction_blockdelete>(editor);
    if (!block->execute()) {
      block.reset();
      return false;
    }
    state = action_done;
    return true;
  }
  ceq* const n = element_at_caret();
  if (n != nullptr) {
    if (n->kind == kind_template) {
      // Dissolving writes a record of another kind into info, which would replace the run being
      // extended, so it needs a new command. Delete does not dissolve; it selects the template
      // like any other.
      if (!forward_ && !merging && is_accent_template(n)) return dissolve_accent_template(n);
      // The tree and the state stay as they are, hence the false. The selection set here sends a
      // later step down the block-delete path, so a template goes on the second key press.
      select_template(n);
      return false;
    }
    if (has_accents(n)) {
      // An accent needs its own kind of record, so it cannot join a run. One accent goes per step,
      // which means a character with two accents takes three steps to disappear.
      if (merging) return false;
      cdelete_accent_info& record = info.set_accent();
      record.character = n;
      record.accent = ceq_remove_last_accent(n);
      editor->invalidate(n);
      // The character has just been invalidated, so finish gets null and skips that part.
      finish(nullptr);
      return true;
    }
    return remove(n);
  }
  ceq* const line = editor->caret_box;
  // Without an element beside the caret, the one thing left to delete is a line break, and that
  // exists only between lines of a multibox. At the start of the first line or the end of the last
  // there is no neighbour, and the step fails without a change.
  if (merging || line == nullptr || line->parent == nullptr || line->parent->kind != kind_multibox) return false;
  if (forward_) return line->next != nullptr && join_lines(line, line->next);
  return line->prev != nullptr && join_lines(line->prev, line);
}

bool caction_delete_step::remove(ceq* n) {
  ceq* const box = editor->caret_box;
  // The left neighbour is read while n is still linked into its row. For Delete it is the caret
  // node, which does not move; for Backspace it is the node before the one going away.
  ceq* const before = forward_ ? editor->caret_node : n->prev;
  ceq_ptr removed = ceq_detach(n);
  if (state == action_new) {
    cdelete_normal_info& run = info.set_normal();
    // The record describes a chain that stood right after before in box: leftmost owns its head,
    // rightmost is a plain pointer to its tail.
    run.box = box;
    run.before = before;
    run.newest = run.rightmost = n;
    run.leftmost = std::move(removed);
  } else {
    auto& run = info.as<cdelete_normal_info>();
    // The chain is kept in row order whichever way the run grows. In a b c d, Delete after a
    // removes b and then c, and c is added at the tail. Backspace after c removes c and then b, so
    // b becomes the new head with c behind it, and before moves back to a. Either way the record
    // ends as b c after a, and undo can link it in one piece.
    if (forward_) {
      ceq_insert_after(run.rightmost, std::move(removed));
      run.rightmost = n;
    } else {
      ceq_append_siblings(n, std::move(run.leftmost));
      run.leftmost = std::move(removed);
      run.before = before;
    }
    run.newest = n;
  }
  editor->caret_node = before;
  mark_rest_of_row(box, before);
  // A box left empty is laid out again itself.
  finish(before != nullptr ? before : box->child != nullptr ? box->child : box);
  return true;
}

bool caction_delete_step::dissolve_accent_template(ceq* n) {
  cdelete_template_accent_info& record = info.set_template_accent();
  record.box = editor->caret_box;
  record.before = n->prev;
  ceq* const slot = template_slot(n);
  // The ends of the slot's content are noted before it moves, because once it lies among the row's
  // other nodes nothing else marks it. An empty slot leaves first null, and undo then has nothing
  // to move back.
  record.first = slot != nullptr ? slot->child : nullptr;
  record.last = ceq_last_sibling(record.first);
  dissolve(record, n);
  finish(record.box);
  return true;
}

// Takes the template out of the tree into the record, its slot's nodes staying in its place.
void caction_delete_step::dissolve(cdelete_template_accent_info& record, ceq* template_node) {
  ceq* const slot = template_slot(template_node);
  // The slot is emptied before the template is detached, so the record holds a bare template. A
  // row a T b with x y in the slot becomes a x y b with the caret after y; with an empty slot the
  // caret lands after a.
  ceq_ptr content = slot != nullptr ? cut_children_after(slot, nullptr) : nullptr;
  record.template_node = ceq_detach(template_node);
  link_children_after(record.box, record.before, std::move(content));
  editor->caret_box = record.box;
  editor->caret_node = record.last != nullptr ? record.last : record.before;
  ceq_set_subtree_flags(record.box, mask_laid_out_and_drawn, false);
}

bool caction_delete_step::join_lines(ceq* upper, ceq* lower) {
  // The last node of the upper line marks the seam for undo and redo. It is null when that line is
  // empty, and the lower line's nodes then start the joined row.
  ceq* const joint = ceq_last_sibling(upper->child);
  // If the multibox has a line besides these two, it stays and just the lower line leaves it. If
  // these two are all it has, a plain box takes the place of the whole multibox.
  if (upper->prev != nullptr || lower->next != nullptr) {
    link_children_after(upper, joint, cut_children_after(lower, nullptr));
    cdelete_multibox_to_multibox_info& record = info.set_multibox_to_multibox();
    record.line = upper;
    record.removed_line = ceq_detach(lower);
    record.joint = joint;
    editor->caret_box = upper;
  } else {
    ceq* const multibox = upper->parent;
    ceq_ptr box = celem_box::create(upper->subtype, upper->level);
    box->style = upper->style;
    box->set_color(upper->color());
    box->set_back_color(upper->back_color());
    box->flags = upper->flags & ~flag_visited;
    box->box = upper->box;
    box->extent = upper->extent;
    if (multibox->has_drawn_record()) box->record_drawn().box = multibox->drawn().box;
    cdelete_multibox_to_box_info& record = info.set_multibox_to_box();
    record.multibox = multibox;
    // The plain pointer is taken before held receives the box, because held later owns the
    // multibox while the box is in the tree.
    record.box = box.get();
    record.joint = joint;
    record.held = std::move(box);
    join_into_box(record, upper, lower);
    editor->caret_box = record.box;
  }
  editor->caret_node = joint;
  finish(mark_joint(editor->caret_box, joint));
  return true;
}

// The held box takes the multibox's place, which the record then holds, and gets both lines' nodes.
void caction_delete_step::join_into_box(cdelete_multibox_to_box_info& record, ceq* upper, ceq* lower) {
  // After this held owns the multibox, and upper and lower still hang inside it, so their nodes
  // can be moved over. The upper line's nodes must go first, since the joint that the lower line's
  // nodes follow is one of them.
  record.held = take_node_place(*editor, record.multibox, std::move(record.held));
  link_children_after(record.box, nullptr, cut_children_after(upper, nullptr));
  link_children_after(record.box, record.joint, cut_children_after(lower, nullptr));
}

void caction_delete_step::select_template(ceq* n) {
  ceq* const box = editor->caret_box;
  editor->clear_selection();
  editor->sel_anchor_box = box;
  editor->sel_end_box = box;
  // The anchor is the node left of the selection and the end is its last node, so this pair covers
  // n alone. A null anchor means the selection begins at the start of the row.
  editor->sel_anchor_node = n->prev;
  editor->sel_end_node = n;
  editor->caret_box = nullptr;
  editor->caret_node = nullptr;
  editor->has_selection = 1;
  editor->update_format_state();
}


void caction_delete_step::finish(ceq* from) {
  // A null from means the caller has done the invalidation. redo ends here as well, which is why
  // the state becomes done whatever it was before.
  if (from != nullptr) editor->invalidate(from);
  editor->refresh_after_change();
  state = action_done;
}

bool caction_delete_step::undo() {
  if (editor == nullptr || state != action_done) return false;
  if (block != nullptr) {
    if (!block->undo()) return false;
    state = action_undone;
    return true;
  }
  editor->clear_selection();
  editor->extending = 0;
  switch (info.kind()) {
    case ceqn_delete_info::kind_normal: {
      auto& run = info.as<cdelete_normal_info>();
      // The whole run returns at once and becomes the selection, in place of a caret, so the user
      // sees what came back. The record keeps before and rightmost, from which redo finds the
      // chain again.
      link_children_after(run.box, run.before, std::move(run.leftmost));
      editor->sel_anchor_box = run.box;
      editor->sel_end_box = run.box;
      editor->sel_anchor_node = run.before;
      editor->sel_end_node = run.rightmost;
      editor->caret_box = nullptr;
      editor->caret_node = nullptr;
      editor->has_selection = 1;
      ceq_set_subtree_flags(run.box, mask_laid_out_and_drawn, false);
      editor->invalidate(run.box->child);
      break;
    }
    case ceqn_delete_info::kind_multibox_to_multibox: {
      auto& record = info.as<cdelete_multibox_to_multibox_info>();
      ceq* const removed_line = ceq_insert_after(record.line, std::move(record.removed_line));
      // The cut at the joint separates the lines again: with ab and cd joined to abcd and b as the
      // joint, cd goes back to the removed line. A null joint gives it all the nodes.
      link_children_after(removed_line, nullptr, cut_children_after(record.line, record.joint));
      editor->caret_box = record.line;
      editor->caret_node = record.joint;
      ceq_set_subtree_flags(record.line, mask_laid_out_and_drawn, false);
      ceq_set_subtree_flags(removed_line, mask_laid_out_and_drawn, false);
      editor->invalidate(record.line);
      break;
    }
    case ceqn_delete_info::kind_multibox_to_box: {
      auto& record = info.as<cdelete_multibox_to_box_info>();
      record.held = take_node_place(*editor, record.box, std::move(record.held));
      ceq* const first = record.multibox->child;
      ceq* const second = first->next;
      // The second line's nodes are cut off first, at the joint. What remains in the box is then
      // exactly the first line; in the opposite order the first line would receive everything.
      link_children_after(second, nullptr, cut_children_after(record.box, record.joint));
      link_children_after(first, nullptr, cut_children_after(record.box, nullptr));
      editor->caret_box = first;
      editor->caret_node = record.joint;
      ceq_set_subtree_flags(record.multibox, mask_laid_out_and_drawn, false);
      editor->invalidate(first);
      break;
    }
    case ceqn_delete_info::kind_accent: {
      auto& record = info.as<cdelete_accent_info>();
      ceq_attach_accent_at(record.character, std::move(record.accent));
      editor->caret_box = record.character->parent;
      // The caret returns to the side the key worked from: left of the character for Delete, right
      // of it for Backspace.
      editor->caret_node = forward_ ? record.character->prev : record.character;
      editor->invalidate(record.character);
      break;
    }
    case ceqn_delete_info::kind_template_accent: {
      auto& record = info.as<cdelete_template_accent_info>();
      // In a x y b, first and last pick out x y. They are cut out, the template goes in after a,
      // and its slot takes them back.
      ceq_ptr moved = record.first != nullptr ? detach_chain(record.box, record.first, record.last) : nullptr;
      ceq* const template_node = link_children_after(record.box, record.before, std::move(record.template_node));
      link_children_after(template_slot(template_node), nullptr, std::move(moved));
      editor->caret_box = record.box;
      editor->caret_node = template_node;
      ceq_set_subtree_flags(template_node, mask_laid_out_and_drawn, false);
      editor->invalidate(template_node);
      break;
    }
    default: return false;
  }
  editor->refresh_after_change();
  state = action_undone;
  return true;
}

bool caction_delete_step::redo() {
  if (editor == nullptr || state != action_undone) return false;
  if (block != nullptr) {
    if (!block->redo()) return false;
    state = action_done;
    return true;
  }
  editor->clear_selection();
  editor->extending = 0;
  ceq* from = nullptr;
  switch (info.kind()) {
    case ceqn_delete_info::kind_normal: {
      auto& run = info.as<cdelete_normal_info>();
      // While the step is undone the tree owns the run, and leftmost is empty. The head is found
      // again as the node right of before, and rightmost still marks the tail.
      run.leftmost = detach_chain(run.box, node_right_of(run.box, run.before), run.rightmost);
      editor->caret_box = run.box;
      editor->caret_node = run.before;
      // Chosen after the run is out, so that a row left empty falls through to the box itself.
      from = run.before != nullptr ? run.before : run.box->child != nullptr ? run.box->child : run.box;
      mark_rest_of_row(run.box, run.before);
      break;
    }
    case ceqn_delete_info::kind_multibox_to_multibox: {
      auto& record = info.as<cdelete_multibox_to_multibox_info>();
      // undo inserted the line directly after record.line, so next finds it. Its nodes move out
      // before it is detached, leaving the empty line that undo expects to fill.
      ceq* const removed_line = record.line->next;
      link_children_after(record.line, record.joint, cut_children_after(removed_line, nullptr));
      record.removed_line = ceq_detach(removed_line);
      editor->caret_box = record.line;
      editor->caret_node = record.joint;
      from = mark_joint(record.line, record.joint);
      break;
    }
    case ceqn_delete_info::kind_multibox_to_box: {
      auto& record = info.as<cdelete_multibox_to_box_info>();
      // While the step is undone the multibox is back in the tree with its two lines as children,
      // and held owns the empty box, just as join_into_box needs them.
      ceq* const first = record.multibox->child;
      join_into_box(record, first, first->next);
      editor->caret_box = record.box;
      editor->caret_node = record.joint;
      from = mark_joint(record.box, record.joint);
      break;
    }
    case ceqn_delete_info::kind_accent: {
      auto& record = info.as<cdelete_accent_info>();
      record.accent = ceq_remove_last_accent(record.character);
      editor->caret_box = record.character->parent;
      editor->caret_node = forward_ ? record.character->prev : record.character;
      from = record.character;
      break;
    }
    case ceqn_delete_info::kind_template_accent: {
      auto& record = info.as<cdelete_template_accent_info>();
      // Undo put the template back right of before.
      dissolve(record, node_right_of(record.box, record.before));
      from = record.box;
      break;
    }
    default: return false;
  }
  finish(from);
  return true;
}
