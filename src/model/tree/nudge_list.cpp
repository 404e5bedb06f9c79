/*
 * Keeps nudged nodes in the order they were added, while a map from node id to list position lets
 * one be found and erased without walking the list.
 */
#include "model/tree/nudge_list.h"

#include <iterator>

#include "model/tree/ceq.h"

bool ceqn_nudge_list::contains(const ceq* node) const { return node != nullptr && by_id_.contains(node->id()); }

void ceqn_nudge_list::add(ceq* node) {
  if (node == nullptr || contains(node)) return;
  order_.push_back(node);
  by_id_.emplace(node->id(), std::prev(order_.end()));
}

void ceqn_nudge_list::remove(ceq* node) {
  if (node == nullptr) return;
  const auto found = by_id_.find(node->id());
  if (found == by_id_.end()) return;
  order_.erase(found->second);
  by_id_.erase(found);
}
