#include "model/tree/nudge_list.h"

#include <memory>

#include "model/tree/ceq.h"

bool ceq_nudge::equals(const myobj* other) const {
  return other != nullptr && node != nullptr && other->equals(node);
}

std::int32_t ceq_nudge::hash() const { return node == nullptr ? 0 : node->hash(); }

ceqn_nudge_list::ceqn_nudge_list() : myclasshashtable<ceq_nudge>(false, true) {
  head_.next = &tail_;
  tail_.prev = &head_;
}

bool ceqn_nudge_list::contains(ceq* node) const { return node != nullptr && lookup(node, nullptr); }

void ceqn_nudge_list::add(ceq* node) {
  if (node == nullptr || contains(node)) return;
  auto owned = std::make_unique<ceq_nudge>(node);
  put(node, owned.get());
  ceq_nudge* const entry = owned.release();
  entry->prev = tail_.prev;
  entry->next = &tail_;
  tail_.prev->next = entry;
  tail_.prev = entry;
}

void ceqn_nudge_list::remove(ceq* node) {
  ceq_nudge* entry = nullptr;
  if (node == nullptr || !lookup(node, &entry)) return;
  entry->prev->next = entry->next;
  entry->next->prev = entry->prev;
  myclasshashtable<ceq_nudge>::remove(node);
}
