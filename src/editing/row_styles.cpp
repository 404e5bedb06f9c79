/*
 * Saves the style fields of a box's children and later writes back those that differ. A restore
 * first checks the row against the kept nodes, then rewrites the changed ones, and last moves the
 * box's first changed child if needed. The nodes are not owned.
 */
#include "editing/row_styles.h"

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/cinfo.h"

namespace {

bool comes_before(const ceq* a, const ceq* b) {
  for (const ceq* n = a; n != nullptr; n = n->next) {
    if (n == b) return true;
  }
  return false;
}

}  // namespace

void row_styles::keep(ceq* box) {
  box_ = box;
  entries_.clear();
  if (box == nullptr) return;
  for (ceq* c = box->child; c != nullptr; c = c->next) {
    entries_.push_back({c, c->style, c->flags & flag_explicit_style, ceq_function_index(c)});
  }
}

void row_styles::restore() const {
  if (box_ == nullptr) return;
  const ceq* c = box_->child;
  // Only pointers are compared before anything is written, so a mismatch leaves the row untouched
  // and no kept node is read.
  for (const entry& e : entries_) {
    if (c != e.node) return;
    c = c->next;
  }
  if (c != nullptr) return;
  ceq* first_restyled = nullptr;
  for (const entry& e : entries_) {
    ceq* const n = e.node;
    if (n->style == e.style && (n->flags & flag_explicit_style) == e.explicit_style &&
        ceq_function_index(n) == e.function_index) {
      continue;
    }
    n->style = e.style;
    n->set_flags(flag_explicit_style, e.explicit_style != 0);
    ceq_set_function_index(n, e.function_index);
    n->set_flags(flag_changed, true);
    n->set_flags(flag_drawn, false);
    if (first_restyled == nullptr) first_restyled = n;
  }
  auto* const info = ceq_info_as<cinfo_box>(box_);
  if (first_restyled == nullptr || info == nullptr) return;
  // The mark only moves left here: with children a, b, c, a mark at c and a restyled a, it becomes
  // a.
  if (info->first_changed != nullptr && comes_before(first_restyled, info->first_changed)) {
    info->first_changed = first_restyled;
  }
}
