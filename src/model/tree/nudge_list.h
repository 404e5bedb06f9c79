#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>

class ceq;

// The nodes of an equation that carry a nudge: found by node in constant time and walked in the
// order they were added. It holds links, not the nodes: remove a node before freeing it.
class ceqn_nudge_list {
 public:
  ceqn_nudge_list() = default;
  ceqn_nudge_list(const ceqn_nudge_list&) = delete;
  ceqn_nudge_list& operator=(const ceqn_nudge_list&) = delete;

  // Nothing for a null node or one already present.
  void add(ceq* node);
  void remove(ceq* node);
  bool contains(const ceq* node) const;
  bool is_empty() const { return order_.empty(); }

  // Walks the nudged nodes in the order they were added.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (ceq* node : order_) visit(node);
  }

 private:
  std::list<ceq*> order_;
  // Keyed by the node's id, which no two nodes share.
  std::unordered_map<std::int32_t, std::list<ceq*>::iterator> by_id_;
};
