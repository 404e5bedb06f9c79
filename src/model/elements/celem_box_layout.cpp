#include <algorithm>

#include "model/tree/ceq_extent.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "model/elements/row_metrics.h"
#include "model/settings/size_levels.h"
#include "model/settings/symbol_ids.h"

// Row layout: children left to right on one baseline, each advancing the pen by its spacing
// with its right neighbour. A box laid out before (flag 0x2000) is laid out incrementally from
// its first changed child; otherwise every child is placed afresh.

namespace {

bool has(const ceq* node, std::uint32_t flag) { return (node->flags & flag) != 0; }

bool is_clean(const ceq* node) { return has(node, flag_laid_out) && !has(node, flag_changed); }

// Kinds that stand at the pen position and take no room.
bool takes_no_room(const ceq* node) {
  return node->kind == kind_vphantom || node->kind == kind_align || node->kind == kind_mathstrut_ascent ||
         node->kind == kind_mathstrut_descent;
}

void place_left(ceq* child, std::int32_t x) { child->box.offset(x - child->box.left, 0); }

// The child's baseline comes to lie at y = t.
void place_on_baseline(ceq* child, std::int32_t t) { child->box.offset(0, t - child->baseline - child->box.top); }

std::int32_t largest_bottom(const ceq* first) {
  std::int32_t b = 0;
  for (const ceq* c = first; c != nullptr; c = c->next) b = std::max(b, c->box.bottom);
  return b;
}

void layout_empty(ceqn& eqn, ceq* box) {
  const row_metrics m = measure_row(eqn, box);
  measure_level_font(eqn, box);

  box->box.set(0, 0, static_cast<std::int32_t>(m.ascent * 0.5f), static_cast<std::int32_t>(m.descent + m.ascent));
  box->extent.set(1, 0, box->box.width(), box->box.height() - 1);
  box->baseline = static_cast<std::int32_t>(m.ascent);
}

// Marks a child laid out; false, leaving it alone, for a clean child that is not new: the
// children from there on are as the last layout left them.
bool mark_child_laid_out(ceq* c) {
  if (is_clean(c) && !has(c, flag_new)) return false;
  c->set_flags(flag_new | flag_changed, false);
  c->set_flags(flag_laid_out, true);
  return true;
}

// What both modes leave behind in the box: its flags, size, baseline and count of marks.
void finish_box(ceq* box, std::int32_t x, std::int32_t b, std::int32_t t, std::int32_t marks) {
  box->set_flags(flag_new | flag_changed, false);
  box->set_flags(flag_laid_out, true);
  auto& info = static_cast<cinfo_box&>(*box->info());
  info.first_changed = nullptr;
  info.align_marks = marks;
  box->box.set(0, 0, std::max(x, 0), b);
  box->baseline = t;
}

// Every child placed afresh: its left at the pen, its baseline on the row's. Placing is absolute,
// so nothing a previous layout left in the children's boxes changes the result. A long row does
// not fit in the cache and a walk over it misses at every child, so the row is walked twice:
// across, then down, marking the children and taking the extent.
void layout_full(ceqn& eqn, ceq* box, const row_metrics& m) {
  std::int32_t t = static_cast<std::int32_t>(m.ascent);
  box->baseline = t;
  std::int32_t x = 0;
  std::int32_t marks = 0;
  for (ceq* c = box->child; c != nullptr; c = c->next) {
    t = std::max(t, c->baseline);
    if (c->kind == kind_align) ++marks;
    place_left(c, x);
    x += celem_box::advance(eqn, c);
  }
  std::int32_t b = 0;
  ceq_extent_union extent;
  bool marking = true;
  for (ceq* c = box->child; c != nullptr; c = c->next) {
    place_on_baseline(c, t);
    b = std::max(b, c->box.bottom);
    extent.add(c);
    marking = marking && mark_child_laid_out(c);
  }
  finish_box(box, x, b, t, marks);
  box->extent = extent.area();
}

// A child from the first changed one on that this pass neither laid out again (layout_changed
// marks what it lays out as visited) nor finds changed or new.
bool is_unchanged(const ceq* node) { return is_clean(node) && !has(node, flag_new) && !has(node, flag_visited); }

// An advance reads the child, its right neighbour and the node before the child (a leading or
// repeated operator is a sign). When all three are unchanged the advance is what the last layout
// gave: the gap between the two left edges, which survives any shift of the row. Only children
// after the first changed one qualify: the pass tells nothing about those before it.
bool keeps_advance(const ceq* child) {
  if (!is_unchanged(child) || child->next == nullptr || takes_no_room(child)) return false;
  if (child->prev == nullptr || !is_unchanged(child->prev)) return false;
  for (const ceq* r = child->next; r != nullptr; r = r->next) {
    if (!is_unchanged(r)) return false;
    if (!takes_no_room(r)) return true;
  }
  return false;
}

// A plus or minus at a script size is ordinary at the end of its row and binary before something.
bool reads_its_row_end(const ceq* node) {
  return node->kind == kind_char && node->subtype == char_symbol &&
         (node->code == symbol_plus || node->code == symbol_minus) && is_script_size_index(node->size_index());
}

// Re-places the changed children and what follows them horizontally; the children before keep
// their places, and so does the pen up to the last child that takes room before the first changed
// one. Unchanged pairs after the change keep their advances, so only the changed part is
// measured. The baseline, the vertical places and the bottom are taken over the whole row (a
// template may have moved its slot's baseline since), so the result is the full layout's.
void layout_incremental(ceqn& eqn, ceq* box, const row_metrics& m) {
  auto& info = static_cast<cinfo_box&>(*box->info());
  ceq* const first = box->child;
  ceq* const start = info.first_changed != nullptr ? info.first_changed : first;

  std::int32_t t = static_cast<std::int32_t>(m.ascent);
  std::int32_t marks = 0;
  for (const ceq* c = first; c != nullptr; c = c->next) {
    t = std::max(t, c->baseline);
    if (c->kind == kind_align) ++marks;
  }

  // The advance of the last child that takes room before start depends on start. A small plus or
  // minus just before start was ordinary while it ended a script row: the advance into it depends
  // on start too.
  ceq* n = start->prev != nullptr ? start->prev : start;
  while (takes_no_room(n) && n->prev != nullptr) n = n->prev;
  if (n == start->prev && reads_its_row_end(n) && n->prev != nullptr) {
    n = n->prev;
    while (takes_no_room(n) && n->prev != nullptr) n = n->prev;
  }
  // The row's pen starts at 0: a first child may have come from elsewhere with its old place.
  std::int32_t x = n == first ? 0 : n->box.left;
  // Old gaps are trusted only after an edit at a known child; a box changed as a whole may have
  // new neighbours anywhere.
  bool after_start = false;
  for (ceq* c = n; c != nullptr; c = c->next) {
    const std::int32_t old_left = c->box.left;
    const bool kept = after_start && info.first_changed != nullptr && keeps_advance(c);
    if (c == start) after_start = true;
    place_left(c, x);
    // A child that moved in the row loses its painted bit, so the painter repaints it.
    if (c->box.left != old_left) c->set_flags(flag_drawn, false);
    x += kept ? c->next->box.left - old_left : celem_box::advance(eqn, c);
  }

  for (ceq* c = first; c != nullptr; c = c->next) {
    const std::int32_t old_top = c->box.top;
    place_on_baseline(c, t);
    if (c->box.top != old_top) c->set_flags(flag_drawn, false);
  }
  for (ceq* c = start; c != nullptr; c = c->next) {
    if (!mark_child_laid_out(c)) break;
  }
  finish_box(box, x, largest_bottom(first), t, marks);
  ceq_compute_extent(box);
}

}  // namespace

void celem_box::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  ++eqn.rows_laid_out;
  if (node->child == nullptr) {
    layout_empty(eqn, node);
    if (auto* const info = ceq_info_as<cinfo_box>(node)) info->align_marks = 0;
    return;
  }
  if (ceq_info_as<cinfo_box>(node) == nullptr) return;
  const row_metrics m = measure_row(eqn, node);
  // A new only child leaves nothing of the previous row to keep: neither its baseline nor its
  // height.
  const bool new_only_child = has(node->child, flag_new) && node->child->next == nullptr;
  if (has(node, flag_laid_out) && !new_only_child) {
    layout_incremental(eqn, node, m);
  } else {
    layout_full(eqn, node, m);
  }
}

void celem_box::place_row(ceqn& eqn, ceq* node) {
  if (node == nullptr || node->child == nullptr || ceq_info_as<cinfo_box>(node) == nullptr) return;
  ++eqn.rows_laid_out;
  layout_full(eqn, node, measure_row(eqn, node));
}

std::int32_t celem_box::advance(ceqn& eqn, const ceq* child) {
  if (child == nullptr || takes_no_room(child)) return 0;
  const ceq* right = child->next;
  while (right != nullptr && takes_no_room(right)) right = right->next;
  return pair_advance(eqn, child, right);
}
