/*
 * Exercises a list that holds each equation node once, finds it by hash and is walked in the order
 * of adding. The list is given raw pointers, while a vector declared before it in the test owns
 * the nodes and so outlives it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/nudge_list.h"

namespace {

std::vector<const ceq*> walked(const ceqn_nudge_list& list) {
  std::vector<const ceq*> nodes;
  list.for_each([&](const ceq* node) { nodes.push_back(node); });
  return nodes;
}

std::vector<ceq_ptr> make_nodes(int count) {
  std::vector<ceq_ptr> nodes;
  for (int i = 0; i < count; ++i) nodes.emplace_back(ceq::create(kind_char, char_text, 'a'));
  return nodes;
}

TEST(NudgeList, KeepsEachNodeOnceInOrderOfAdding) {
  const auto nodes = make_nodes(3);
  ceqn_nudge_list list;
  EXPECT_TRUE(list.is_empty());
  list.add(nodes[2].get());
  list.add(nodes[0].get());
  // Adding a node again neither counts it twice nor moves it to the end, so the walk gives node 2,
  // then node 0.
  list.add(nodes[2].get());
  list.add(nullptr);
  EXPECT_EQ(list.entry_count(), 2u);
  EXPECT_EQ(walked(list), (std::vector<const ceq*>{nodes[2].get(), nodes[0].get()}));
  EXPECT_FALSE(list.is_empty());
}

TEST(NudgeList, RemovingUnlinksAndEmpties) {
  const auto nodes = make_nodes(3);
  ceqn_nudge_list list;
  for (const auto& n : nodes) list.add(n.get());
  list.remove(nodes[1].get());
  EXPECT_EQ(walked(list), (std::vector<const ceq*>{nodes[0].get(), nodes[2].get()}));
  list.remove(nodes[1].get());  // never present now: nothing changes
  list.remove(nullptr);
  EXPECT_EQ(list.entry_count(), 2u);
  list.remove(nodes[0].get());
  list.remove(nodes[2].get());
  EXPECT_TRUE(list.is_empty());
  EXPECT_TRUE(walked(list).empty());
  // A list emptied by removals must take new nodes, with no link left to the old ones.
  list.add(nodes[1].get());
  EXPECT_EQ(walked(list), (std::vector<const ceq*>{nodes[1].get()}));
}

TEST(NudgeList, GrowingKeepsEveryNodeAndTheOrder) {
  const auto nodes = make_nodes(30);
  ceqn_nudge_list list;
  for (int i = 0; i < 9; ++i) list.add(nodes[i].get());
  // Nine nodes fit 23 buckets; by thirty the table has grown to 47, and the walk must still follow
  // the order of adding, not the buckets.
  EXPECT_EQ(list.bucket_count(), 23u);
  for (int i = 9; i < 30; ++i) list.add(nodes[i].get());
  EXPECT_EQ(list.bucket_count(), 47u);
  std::vector<const ceq*> expected;
  for (const auto& n : nodes) {
    EXPECT_TRUE(list.contains(n.get()));
    expected.push_back(n.get());
  }
  EXPECT_EQ(walked(list), expected);
}

TEST(NudgeList, EntriesAreFoundByTheirNode) {
  const auto nodes = make_nodes(2);
  ceq_nudge entry(nodes[0].get());
  EXPECT_TRUE(entry.equals(nodes[0].get()));
  EXPECT_EQ(entry.hash(), nodes[0]->id);
  EXPECT_FALSE(entry.equals(nullptr));
  EXPECT_FALSE(ceq_nudge().equals(nodes[0].get()));
}

}  // namespace
