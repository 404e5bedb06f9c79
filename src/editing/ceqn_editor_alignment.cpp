/*
 * Writes alignment values into the info records of multi-line boxes, matrices and templates, and
 * invalidates what it changed so that it is laid out again. The set_ methods store a horizontal
 * and a vertical value, chosen by flag bits, in a subtree, in the nearest enclosing box or matrix,
 * or throughout the selection. The swap_ methods look from the caret upward for the nearest
 * template of one family and exchange a field of its record. They hand back the old value, with
 * which a caller can reverse the change. Nothing here records an undo step itself.
 */
#include <array>
#include <span>

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/template_ids.h"

namespace {

// The two bits combine: flags 3 sets both values.
constexpr std::int32_t set_horizontal = 1;
constexpr std::int32_t set_vertical = 2;

// A value whose bit is clear is ignored: flags 1 with horizontal 2 and vertical 0 sets h to 2 and
// leaves v as it was.
void store(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical, std::int32_t& h, std::int32_t& v) {
  if ((flags & set_horizontal) != 0) h = horizontal;
  if ((flags & set_vertical) != 0) v = vertical;
}

// Sets the values on a multi-line box, or on a matrix and every column of it; false for any
// other node.
bool store_alignment(ceq* node, std::int32_t flags, std::int32_t horizontal, std::int32_t vertical) {
  if (node->kind == kind_multibox) {
    auto* const lines = ceq_info_as<cinfo_multibox>(node);
    if (lines == nullptr) return false;
    // In a multi-line box's record `first` is the horizontal value and `second` the vertical one.
    store(flags, horizontal, vertical, lines->first, lines->second);
    return true;
  }
  if (node->kind != kind_template || node->subtype != template_matrix) return false;
  auto* const matrix = ceq_info_as<cinfo_matrix>(node);
  if (matrix == nullptr) return false;
  for (ceq* column = node->child; column != nullptr; column = column->next) {
    // A column without such a record is passed over; the matrix still counts as changed.
    if (auto* const record = ceq_info_as<cinfo_multibox>(column)) {
      store(flags, horizontal, vertical, record->first, record->second);
    }
  }
  // The matrix keeps its own copy of both values, written with the same flags so that it agrees
  // with its columns.
  store(flags, horizontal, vertical, matrix->column_align, matrix->row_align);
  return true;
}

// Callers test this first, because store_alignment answers true for a box or matrix even when the
// flags make it store nothing. Flags 4, for example, would otherwise invalidate the tree for no
// change.
bool has_alignment_flags(std::int32_t flags) { return (flags & (set_horizontal | set_vertical)) != 0; }

bool in_ids(std::uint32_t id, std::span<const std::uint32_t> ids) {
  for (const std::uint32_t x : ids) {
    if (x == id) return true;
  }
  return false;
}

// The tables decide where the search from the caret stops. A template whose id is not in the table
// asked for is passed over and the search goes on to its parent.
constexpr std::array<std::uint32_t, 4> fence_ids = {template_left_right, template_left, template_right, template_mid};
constexpr std::array<std::uint32_t, 21> template_alignment_ids = {template_upper_horizontal,
                                                                  template_lower_horizontal,
                                                                  template_vertical_fraction,
                                                                  template_script_vertical_fraction,
                                                                  template_diagonal_fraction,
                                                                  template_script_diagonal_fraction,
                                                                  template_slash_fraction,
                                                                  template_sqrt,
                                                                  template_root_of,
                                                                  template_division,
                                                                  template_division_quotient,
                                                                  template_underarrow,
                                                                  template_overarrow,
                                                                  template_under,
                                                                  template_over,
                                                                  template_rdivision,
                                                                  template_rdivision_quotient,
                                                                  template_box,
                                                                  template_angle_division,
                                                                  template_rsqrt,
                                                                  template_rroot_of};
constexpr std::array<std::uint32_t, 10> largeop_ids = {
    template_int_box,          template_int_sub_box,        template_int_sub_super_box,
    template_int_under_box,    template_int_under_over_box, template_op_box,
    template_op_sub_box,       template_op_sub_super_box,   template_op_under_box,
    template_op_under_over_box};
constexpr std::array<std::uint32_t, 6> script_ids = {
    template_subscript_superscript,   template_subscript,  template_superscript,
    template_lsubscript_lsuperscript, template_lsubscript, template_lsuperscript};

// The first template of the set from the caret node (or the caret box) upward; null with a
// selection.
cinfo_align* align_record_at_caret(ceqn_editor& editor, std::span<const std::uint32_t> ids, ceq*& found) {
  // Stays null whenever the answer is null, so callers need to test only the record.
  found = nullptr;
  if (editor.has_selection != 0) return nullptr;
  // The caret node itself is tested first. With the caret just right of a square root inside a
  // fraction, the root is found and not the fraction around it.
  ceq* n = editor.caret_node != nullptr ? editor.caret_node : editor.caret_box;
  for (; n != nullptr; n = n->parent) {
    if (n->kind == kind_template && in_ids(n->subtype, ids)) break;
  }
  if (n == nullptr) return nullptr;
  // The nearest match is final: if it has no such record the search fails and does not go on to an
  // outer template.
  auto* const record = ceq_info_as<cinfo_align>(n);
  if (record != nullptr) found = n;
  return record;
}

// The field is passed as a pointer to member, so one routine serves families that keep their
// alignment in different fields. On failure `old` is left untouched.
bool swap_field(ceqn_editor& editor, std::span<const std::uint32_t> ids, std::int32_t cinfo_align::*field,
                std::int32_t value, std::int32_t& old) {
  ceq* tmpl = nullptr;
  cinfo_align* const record = align_record_at_caret(editor, ids, tmpl);
  if (record == nullptr) return false;
  // Read before the write. Swapping 2 into a field holding 0 gives old 0, and swapping that 0 in
  // at the same caret restores the field.
  old = record->*field;
  record->*field = value;
  editor.invalidate(tmpl);
  return true;
}

}  // namespace

bool ceqn_editor::set_alignment_in_subtree(ceq* node, std::int32_t flags, std::int32_t horizontal,
                                           std::int32_t vertical) {
  if (node == nullptr || !has_alignment_flags(flags)) return false;
  bool result = false;
  for (ceq* c = node->child; c != nullptr; c = c->next) {
    // The call stands first in the condition, so every child is visited even after one has
    // reported a change.
    if (set_alignment_in_subtree(c, flags, horizontal, vertical)) result = true;
  }
  // Comes after the children; for a matrix this writes its columns a second time with the same
  // values, which does no harm.
  if (store_alignment(node, flags, horizontal, vertical)) result = true;
  // A change further down counts as well, so each node on the path from a changed box up to the
  // starting node is invalidated, innermost first.
  if (result) invalidate(node);
  return result;
}

bool ceqn_editor::set_enclosing_alignment(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical) {
  if (has_selection != 0 || !has_alignment_flags(flags)) return false;
  // The walk starts at this node's parent. With a caret node or a first child that parent is the
  // box around it, so the box itself is tested; an empty caret box stands for itself and the walk
  // begins one level above it.
  ceq* const start = caret_node != nullptr ? caret_node : caret_box != nullptr && caret_box->child != nullptr
                                                              ? caret_box->child
                                                              : caret_box;
  if (start == nullptr) return false;
  for (ceq* n = start->parent; n != nullptr; n = n->parent) {
    // Stops at the first node that takes the values, so of two nested multi-line boxes only the
    // inner one changes.
    if (store_alignment(n, flags, horizontal, vertical)) {
      invalidate(n);
      return true;
    }
  }
  return false;
}

bool ceqn_editor::set_selection_alignment(std::int32_t flags, std::int32_t horizontal, std::int32_t vertical) {
  if (has_selection == 0) return false;
  // Refuses a selection whose caret node is a direct part of a template or is attached to a
  // character, before anything is changed. A null caret node passes this test.
  if (caret_node != nullptr && caret_node->parent != nullptr &&
      (caret_node->parent->kind == kind_template || caret_node->parent->kind == kind_char)) {
    return false;
  }
  bool result = false;
  apply_to_selection([&](ceq* node, const ceq*) {
    // One element that took the values is enough for true; elements holding no multi-line box or
    // matrix do not turn the answer back to false.
    if (set_alignment_in_subtree(node, flags, horizontal, vertical)) result = true;
  });
  return result;
}

bool ceqn_editor::swap_fence_alignment(std::int32_t value, std::int32_t& old) {
  // Fences keep their alignment in `first`, unlike the next two families, which use `second`.
  return swap_field(*this, fence_ids, &cinfo_align::first, value, old);
}

bool ceqn_editor::swap_template_alignment(std::int32_t value, std::int32_t& old) {
  return swap_field(*this, template_alignment_ids, &cinfo_align::second, value, old);
}

bool ceqn_editor::swap_largeop_alignment(std::int32_t value, std::int32_t& old) {
  return swap_field(*this, largeop_ids, &cinfo_align::second, value, old);
}

// Scripts use two fields, `first` and `third`. Both are exchanged after a single search, so they
// belong to the same template and it is invalidated once. When no script template is found,
// neither old value is written.
bool ceqn_editor::swap_script_alignment(std::int32_t first, std::int32_t& old_first, std::int32_t third,
                                        std::int32_t& old_third) {
  ceq* tmpl = nullptr;
  cinfo_align* const record = align_record_at_caret(*this, script_ids, tmpl);
  if (record == nullptr) return false;
  old_first = record->first;
  old_third = record->third;
  record->first = first;
  record->third = third;
  invalidate(tmpl);
  return true;
}
