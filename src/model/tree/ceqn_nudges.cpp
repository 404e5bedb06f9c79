#include <unordered_set>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"

namespace {

// Visits every nudged node of the subtree from the node, accents and phantom contents included.
template <class Visit>
void for_each_nudged(ceq* node, const Visit& visit) {
  for (; node != nullptr; node = node->next) {
    if (!node->nudge().is_zero()) visit(node);
    if (const auto* const info = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr) {
      for (ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent()) {
        if (!accent->nudge().is_zero()) visit(accent);
      }
    }
    // Only a phantom holds content in its record; the kind test spares the other nodes a type match.
    const bool phantom_kind = node->kind == kind_vphantom || node->kind == kind_hphantom;
    if (const auto* const phantom = phantom_kind ? ceq_info_as<cinfo_phantom>(node) : nullptr) {
      for_each_nudged(phantom->content.get(), visit);
    }
    for_each_nudged(node->child, visit);
  }
}

}  // namespace

void ceqn::collect_nudges(ceq* node) {
  for_each_nudged(node, [this](ceq* nudged) { nudges.add(nudged); });
}

void ceqn::sync_nudges() {
  std::unordered_set<const ceq*> in_tree;
  for_each_nudged(root(), [&in_tree](ceq* nudged) { in_tree.insert(nudged); });
  std::vector<ceq*> gone;
  nudges.for_each([&](ceq* listed) {
    if (!in_tree.contains(listed)) gone.push_back(listed);
  });
  for (ceq* node : gone) nudges.remove(node);
  collect_nudges(root());
}
