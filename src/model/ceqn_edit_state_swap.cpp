/*
 * Exchanges the content of selected nodes with that of a saved copy while the nodes themselves
 * stay in place, so pointers to them remain good. restore_selection_copy pairs the selection with
 * the copy by the kind of selection, swap_subtree_fields walks each pair of subtrees in step, and
 * swap_node_fields exchanges the fields and records of one pair. Since this is an exchange, the
 * copy holds the former content afterwards.
 */
#include <utility>

#include "model/auto_style.h"
#include "model/ceq.h"
#include "model/ceq_subtree_flags.h"
#include "model/ceqn_edit_state.h"
#include "model/ceqn_selection_copy.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

// The rule nodes of a matrix record belong to the matrix that holds the record.
void adopt_rules(ceq* matrix) {
  // Needed after an exchange of records, because the rule nodes move along with the record and
  // still name the other matrix as their parent.
  auto* const info = ceq_info_as<cinfo_matrix>(matrix);
  if (info == nullptr) return;
  for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
    if (info->hlines[i].node != nullptr) info->hlines[i].node->parent = matrix;
    if (info->vlines[i].node != nullptr) info->vlines[i].node->parent = matrix;
  }
}

// Exchanges two info records. A character keeps its accent links and a phantom its content: those
// are tree structure, exchanged node by node by swap_subtree_fields.
void swap_records(ceq* a, ceq* b) {
  auto* const char_a = ceq_info_as<cinfo_char>(a);
  auto* const char_b = ceq_info_as<cinfo_char>(b);
  // Just the function index changes sides when both are characters. Exchanging whole records would
  // move the accent nodes too, and the walk over the accents would then swap their fields back.
  if (char_a != nullptr && char_b != nullptr) {
    std::swap(char_a->function_index, char_b->function_index);
    return;
  }
  if (ceq_info_as<cinfo_phantom>(a) != nullptr && ceq_info_as<cinfo_phantom>(b) != nullptr) return;
  std::swap(a->info, b->info);
  adopt_rules(a);
  adopt_rules(b);
}

// The accents of a character in attaching order.
ceq* first_accent(const ceq* chr) {
  const auto* const info = ceq_info_as<cinfo_char>(chr);
  return info != nullptr ? info->first_attached : nullptr;
}

ceq* phantom_content(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_phantom>(node);
  return info != nullptr ? info->content.get() : nullptr;
}

}  // namespace

bool ceqn_edit_state::swap_node_fields(ceq* a, ceq* b) const {
  if (a == nullptr || b == nullptr) return false;
  std::swap(a->kind, b->kind);
  std::swap(a->style, b->style);
  std::swap(a->value, b->value);
  std::swap(a->color, b->color);
  std::swap(a->back_color, b->back_color);
  std::swap(a->code, b->code);
  std::swap(a->box, b->box);
  std::swap(a->drawn_box, b->drawn_box);
  std::swap(a->extent, b->extent);
  std::swap(a->nudge, b->nudge);
  std::swap(a->drawn_nudge, b->drawn_nudge);
  std::swap(a->baseline, b->baseline);
  std::swap(a->amount, b->amount);
  std::swap(a->text, b->text);
  // Levels go through size_index(), so each node stores the other's index and not its raw level
  // field.
  const std::uint32_t level_a = a->size_index();
  a->level = b->size_index();
  b->level = level_a;
  const std::uint32_t flags_a = a->flags;
  a->flags = b->flags;
  // Only b loses the laid-out and drawn bits here; restore_selection_copy clears them for the
  // changed part of the equation.
  b->flags = flags_a & ~mask_laid_out_and_drawn;
  if (a->info == nullptr || b->info == nullptr) return false;
  swap_records(a, b);
  return true;
}

// The walk follows a's structure and needs a partner in b for each node; further nodes in b are
// passed over. On false, the pairs exchanged before the mismatch stay exchanged.
bool ceqn_edit_state::swap_subtree_fields(ceq* a, ceq* b) const {
  if (a == nullptr || b == nullptr) return false;
  swap_node_fields(a, b);
  // The kinds are already swapped at this point, so this tests the kind that a has just received.
  if (a->kind == kind_char) {
    ceq* y = first_accent(b);
    for (ceq* x = first_accent(a); x != nullptr; x = x->next_accent, y = y->next_accent) {
      if (y == nullptr || !swap_subtree_fields(x, y)) return false;
    }
  }
  if (a->kind == kind_vphantom || a->kind == kind_hphantom) {
    ceq* const content = phantom_content(a);
    if (content != nullptr && !swap_subtree_fields(content, phantom_content(b))) return false;
  }
  ceq* y = b->child;
  for (ceq* x = a->child; x != nullptr; x = x->next, y = y->next) {
    if (y == nullptr || !swap_subtree_fields(x, y)) return false;
  }
  return true;
}

bool ceqn_edit_state::restore_selection_copy(ceqn_selection_copy& copy) {
  if (has_selection == 0) return false;
  const ceqn_node_range& s = copy.selected;
  const ceqn_node_range& c = copy.copy;
  // Each selected node from `first` to `last` (null: the end of the row) with the copies from
  // `copied` on.
  const auto swap_run = [this](ceq* first, const ceq* last, ceq* copied) {
    // The copies start at the first selected node, so both sides advance together. A null last
    // never matches, and the run goes on to the end of the row.
    for (ceq* n = first; n != nullptr; n = n->next, copied = copied->next) {
      if (copied == nullptr || !swap_subtree_fields(n, copied)) return false;
      if (n == last) break;
    }
    return true;
  };
  ceq* changed = nullptr;
  bool whole = true;
  switch (copy.kind) {
    case ceqn_selection_copy::kind_whole_multibox:
    case ceqn_selection_copy::kind_whole_box:
      changed = s.start_box;
      whole = swap_subtree_fields(s.start_box, c.start_box);
      break;
    case ceqn_selection_copy::kind_lines: {
      // The lines share a multi-line box as parent, and the whole of it is laid out again.
      changed = s.start_box->parent;
      // The first line is swapped from the selection's start to its end, the lines between as
      // whole subtrees, and the last line from its first child up to the end node.
      whole = swap_run(s.start_node, nullptr, c.start_box->child);
      ceq* copied = c.start_box->next;
      for (ceq* line = s.start_box->next; whole && line != s.end_box; line = line->next, copied = copied->next) {
        whole = copied != nullptr && swap_subtree_fields(line, copied);
      }
      // A null end node means that the selection stops at the start of the last line, so nothing
      // there is exchanged.
      if (whole && s.end_node != nullptr) whole = swap_run(s.end_box->child, s.end_node, c.end_box->child);
      break;
    }
    case ceqn_selection_copy::kind_run:
      changed = s.start_box;
      if (s.start_node != nullptr) whole = swap_run(s.start_node, s.end_node, c.start_box->child);
      break;
    case ceqn_selection_copy::kind_part:
      changed = s.start_node;
      whole = swap_subtree_fields(s.start_node, c.start_node);
      break;
    default:
      return false;
  }
  if (changed == nullptr) return false;
  // Runs after a failed exchange as well, since some nodes may already have changed.
  ceq_set_subtree_flags(changed, mask_laid_out_and_drawn, false);
  if (changed->kind == kind_multibox) {
    for (ceq* line = changed->child; line != nullptr; line = line->next) apply_auto_styles(line);
  } else {
    apply_auto_styles(changed);
  }
  invalidate(changed);
  return whole;
}
