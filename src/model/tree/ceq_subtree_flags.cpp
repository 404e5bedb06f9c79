/*
 * Applies one flag change to a node and then, by recursion, to what it owns. Accents, rule lines
 * and phantom contents hang off a node's record and not off its child list, so each needs its own
 * walk besides the one over children.
 */
#include "model/tree/ceq_subtree_flags.h"

#include <algorithm>

#include "model/tree/ceq.h"

namespace {

void set_matrix_rule_flags(const cinfo_matrix& info, std::uint32_t mask, bool on) {
  info.for_each_run([&](bool horizontal, int i, std::int32_t, std::int32_t, ceq* line) {
    // The run index is checked against rows for horizontal lines and columns for vertical ones:
    // with 2 rows, horizontal runs 0 and 1 pass and run 2 is left alone.
    if (i < (horizontal ? info.rows : info.columns)) ceq_set_subtree_flags(line, mask, on);
  });
}

}  // namespace

void ceq_set_subtree_flags(ceq* node, std::uint32_t mask, bool on) {
  if (node == nullptr) return;
  if (!on && (mask & flag_laid_out) != 0) node->set_flags(flag_changed, true);
  node->set_flags(mask, on);

  for (ceq* c = node->child; c != nullptr; c = c->next) ceq_set_subtree_flags(c, mask, on);

  if (const auto* chr = ceq_info_as<cinfo_char>(node); chr != nullptr && node->kind == kind_char) {
    for (ceq* a = chr->first_attached; a != nullptr; a = a->next_accent()) {
      ceq_set_subtree_flags(a, mask, on);
    }
  }
  if (const auto* matrix = ceq_info_as<cinfo_matrix>(node); matrix != nullptr) {
    set_matrix_rule_flags(*matrix, mask, on);
  }
  if (const auto* phantom = ceq_info_as<cinfo_phantom>(node); phantom != nullptr) {
    ceq_set_subtree_flags(phantom->content.get(), mask, on);
  }
}
