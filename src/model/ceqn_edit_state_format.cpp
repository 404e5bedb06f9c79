/*
 * Refreshes the current format from the element at the caret, then looks up the alignment in the
 * boxes around the caret. The work is skipped unless the format is stale and nothing is selected.
 */
#include "model/ceqn_edit_state.h"

#include "model/ceq.h"

namespace {

constexpr std::int32_t format_all_valid = 255;
constexpr std::int32_t format_align_valid = 128;

// The horizontal and vertical alignment of the nearest multi-line box or matrix around a box.
bool enclosing_alignment(const ceq* box, std::int32_t& align, std::int32_t& valign) {
  // The search starts with the box itself and goes outwards, so the innermost multi-line box or
  // matrix wins, even when it lacks a record and the answer is false.
  for (const ceq* n = box; n != nullptr; n = n->parent) {
    if (n->kind == kind_multibox) {
      const auto* const info = ceq_info_as<cinfo_multibox>(n);
      if (info == nullptr) return false;
      align = info->first;
      valign = info->second;
      return true;
    }
    if (n->kind == kind_template && n->subtype == template_matrix) {
      const auto* const info = ceq_info_as<cinfo_matrix>(n);
      if (info == nullptr) return false;
      align = info->column_align;
      valign = info->row_align;
      return true;
    }
  }
  return false;
}

}  // namespace

void ceqn_edit_state::update_format_state() {
  if (format_stale == 0 || has_selection != 0) return;
  const ceq* reference = caret_node;
  if (reference == nullptr && caret_box != nullptr) {
    reference = caret_box->child != nullptr ? caret_box->child : caret_box;
  }
  take_format_from(reference);
  format_valid = format_all_valid;
  format_align = 0;
  format_valign = 0;
  if (!enclosing_alignment(caret_box, format_align, format_valign)) {
    // Takes bit 128 out of 255, which leaves 127: the other format parts stay valid.
    format_valid &= ~format_align_valid;
    format_align = 0;
    format_valign = 0;
  }
}
