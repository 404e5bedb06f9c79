#pragma once

#include <cstdint>

#include "core/myclasshashtable.h"
#include "core/myhash.h"

class ceq;

// One nudged node in the nudge list, linked in the order of nudging.
class ceq_nudge : public myhash {
 public:
  explicit ceq_nudge(ceq* nudged = nullptr) : node(nudged) {}
  ceq_nudge(const ceq_nudge&) = delete;
  ceq_nudge& operator=(const ceq_nudge&) = delete;

  // Equal to what its node is equal to; false for null.
  bool equals(const myobj* other) const override;
  std::int32_t hash() const override;

  ceq_nudge* prev = nullptr;
  ceq_nudge* next = nullptr;
  ceq* node = nullptr;
};

// The nodes of an equation that carry a nudge: found by node in constant time and walked in the
// order they were added. It owns its entries, not the nodes: remove a node before freeing it.
class ceqn_nudge_list : public myclasshashtable<ceq_nudge> {
 public:
  ceqn_nudge_list();

  // Nothing for a null node or one already present.
  void add(ceq* node);
  void remove(ceq* node);
  bool contains(ceq* node) const;
  bool is_empty() const { return head_.next == &tail_; }

  // Walks the nudged nodes in the order they were added.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const ceq_nudge* e = head_.next; e != &tail_; e = e->next) visit(e->node);
  }

 private:
  ceq_nudge head_;
  ceq_nudge tail_;
};
