#include <utility>

#include "model/elements/auto_style.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/ceqn_selection_copy.h"

namespace {

constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

// Records that own or link nodes keep their links; only their values are exchanged.
bool swap_linked_records(ceq* a, ceq* b) {
  if (auto* const x = ceq_info_as<cinfo_matrix>(a)) {
    auto* const y = ceq_info_as<cinfo_matrix>(b);
    if (y == nullptr) return false;
    std::swap(x->rows, y->rows);
    std::swap(x->columns, y->columns);
    std::swap(x->row_align, y->row_align);
    std::swap(x->column_align, y->column_align);
    std::swap(x->same_width, y->same_width);
    std::swap(x->second_flag, y->second_flag);
    for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
      for (const bool horizontal : {true, false}) {
        cinfo_matrix_rule& p = horizontal ? x->hlines[i] : x->vlines[i];
        cinfo_matrix_rule& q = horizontal ? y->hlines[i] : y->vlines[i];
        if (p.more.size() != q.more.size()) return false;
        std::swap(p.first, q.first);
        std::swap(p.last, q.last);
        for (std::size_t k = 0; k < p.more.size(); ++k) {
          std::swap(p.more[k].first, q.more[k].first);
          std::swap(p.more[k].last, q.more[k].last);
        }
      }
    }
    return true;
  }
  return ceq_info_as<cinfo_phantom>(a) != nullptr && ceq_info_as<cinfo_phantom>(b) != nullptr;
}

template <class T, class Arg>
void swap_field(ceq* a, ceq* b, T (ceq::*get)() const, void (ceq::*set)(Arg)) {
  const T kept = (a->*get)();
  (a->*set)((b->*get)());
  (b->*set)(kept);
}

bool is_linked_record(const ceq* node) {
  return ceq_info_as<cinfo_char>(node) != nullptr || ceq_info_as<cinfo_matrix>(node) != nullptr ||
         ceq_info_as<cinfo_phantom>(node) != nullptr;
}

}  // namespace

bool ceqn_edit_state::swap_node_fields(ceq* a, ceq* b) const {
  if (a == nullptr || b == nullptr) return false;
  std::swap(a->kind, b->kind);
  const std::uint32_t style_a = a->style;
  a->style = b->style;
  b->style = style_a;
  swap_field(a, b, &ceq::value, &ceq::set_value);
  swap_field(a, b, &ceq::color, &ceq::set_color);
  swap_field(a, b, &ceq::back_color, &ceq::set_back_color);
  std::swap(a->code, b->code);
  std::swap(a->box, b->box);
  if (a->has_drawn_record() || b->has_drawn_record()) {
    ceq_drawn& x = a->record_drawn();
    ceq_drawn& y = b->record_drawn();
    std::swap(x.box, y.box);
    std::swap(x.ink, y.ink);
    std::swap(x.ink_shared, y.ink_shared);
    std::swap(x.nudge, y.nudge);
  }
  std::swap(a->extent, b->extent);
  swap_field(a, b, &ceq::nudge, &ceq::set_nudge);
  std::swap(a->baseline, b->baseline);
  swap_field(a, b, &ceq::amount, &ceq::set_amount);
  a->swap_text(*b);
  const std::uint32_t level_a = a->size_index();
  a->level = b->size_index();
  b->level = level_a;
  const std::uint32_t flags_a = a->flags;
  a->flags = b->flags;
  b->flags = flags_a & ~mask_laid_out_and_drawn;
  // Chars exchange their function indexes, making a record only where an index needs one.
  if (a->kind == kind_char && b->kind == kind_char) {
    const std::int32_t index_a = ceq_function_index(a);
    ceq_set_function_index(a, ceq_function_index(b));
    ceq_set_function_index(b, index_a);
    return true;
  }
  if (a->info() == nullptr || b->info() == nullptr) return false;
  if (is_linked_record(a) || is_linked_record(b)) return swap_linked_records(a, b);
  a->swap_info(*b);
  return true;
}

bool ceqn_edit_state::swap_subtree_fields(ceq* a, ceq* b) const {
  if (a == nullptr || b == nullptr) return false;
  swap_node_fields(a, b);
  if (const auto* const x = ceq_info_as<cinfo_char>(a)) {
    const auto* const y = ceq_info_as<cinfo_char>(b);
    ceq* other = y != nullptr ? y->first_attached : nullptr;
    for (ceq* accent = x->first_attached; accent != nullptr; accent = accent->next_accent()) {
      if (other == nullptr || !swap_subtree_fields(accent, other)) return false;
      other = other->next_accent();
    }
  }
  if (const auto* const x = ceq_info_as<cinfo_phantom>(a)) {
    const auto* const y = ceq_info_as<cinfo_phantom>(b);
    if (x->content != nullptr && (y == nullptr || !swap_subtree_fields(x->content.get(), y->content.get()))) return false;
  }
  if (const auto* const x = ceq_info_as<cinfo_matrix>(a)) {
    const auto* const y = ceq_info_as<cinfo_matrix>(b);
    for (int i = 0; y != nullptr && i < cinfo_matrix::rule_count; ++i) {
      for (const bool horizontal : {true, false}) {
        const cinfo_matrix_rule& p = horizontal ? x->hlines[i] : x->vlines[i];
        const cinfo_matrix_rule& q = horizontal ? y->hlines[i] : y->vlines[i];
        if (p.node != nullptr && !swap_subtree_fields(p.node.get(), q.node.get())) return false;
        if (p.more.size() != q.more.size()) return false;
        for (std::size_t k = 0; k < p.more.size(); ++k) {
          if (p.more[k].node != nullptr && !swap_subtree_fields(p.more[k].node.get(), q.more[k].node.get())) return false;
        }
      }
    }
  }
  ceq* other = b->child;
  for (ceq* n = a->child; n != nullptr; n = n->next) {
    if (other == nullptr || !swap_subtree_fields(n, other)) return false;
    other = other->next;
  }
  return true;
}

bool ceqn_edit_state::restore_selection_copy(ceqn_selection_copy& copy) {
  if (has_selection == 0) return false;
  ceq* changed = nullptr;
  bool ok = true;
  switch (copy.kind) {
    case ceqn_selection_copy::kind_whole_multibox:
    case ceqn_selection_copy::kind_whole_box:
      changed = copy.selected.start_box;
      ok = swap_subtree_fields(changed, copy.copy.start_box);
      break;
    case ceqn_selection_copy::kind_run: {
      changed = copy.selected.start_box;
      ceq* other = copy.copy.start_node;
      for (ceq* n = copy.selected.start_node; n != nullptr && ok; n = n->next) {
        ok = swap_subtree_fields(n, other);
        if (n == copy.selected.end_node) break;
        other = other != nullptr ? other->next : nullptr;
      }
      break;
    }
    case ceqn_selection_copy::kind_lines: {
      changed = copy.selected.start_box->parent;
      ceq* other = copy.copy.start_node;
      for (ceq* n = copy.selected.start_node; n != nullptr && ok; n = n->next) {
        ok = swap_subtree_fields(n, other);
        other = other != nullptr ? other->next : nullptr;
      }
      ceq* copied_line = copy.copy.start_box->next;
      for (ceq* line = copy.selected.start_box->next; ok && line != nullptr && line != copy.selected.end_box;
           line = line->next) {
        ok = swap_subtree_fields(line, copied_line);
        copied_line = copied_line != nullptr ? copied_line->next : nullptr;
      }
      other = copy.copy.end_node;
      for (ceq* n = copy.selected.end_node; n != nullptr && ok; n = n->prev) {
        ok = swap_subtree_fields(n, other);
        other = other != nullptr ? other->prev : nullptr;
      }
      break;
    }
    case ceqn_selection_copy::kind_part:
      changed = copy.selected.start_node != nullptr ? copy.selected.start_node->parent : nullptr;
      ok = swap_subtree_fields(copy.selected.start_node, copy.copy.start_node);
      break;
    default:
      return false;
  }
  if (changed == nullptr) return false;
  ceq_set_subtree_flags(changed, mask_laid_out_and_drawn, false);
  if (changed->kind == kind_multibox) {
    for (ceq* line = changed->child; line != nullptr; line = line->next) apply_auto_styles(line);
  } else if (changed->kind == kind_box) {
    apply_auto_styles(changed);
  }
  invalidate(changed);
  return ok;
}
