#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/ceq_tree_fixture.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_rows.h"
#include "platform/platform_doubles.h"

namespace {

using ceq_test::owned_tree;
using ceq_test::box_of;
using ceq_test::make;

// A node that the row places by its box width alone and that no layout pass resizes: a wide
// symbol with its box at the origin.
owned_tree block(std::int32_t width, std::int32_t height, std::int32_t baseline) {
  owned_tree node = make(kind_widesymbol);
  node->box.set(0, 0, width, height);
  node->baseline = baseline;
  return node;
}

std::vector<ceq*> children(const ceq* box) {
  std::vector<ceq*> out;
  for (ceq* c = box->child; c != nullptr; c = c->next) out.push_back(c);
  return out;
}

class row_layout_test : public ::testing::Test {
 protected:
  void SetUp() override { eqn_.set_spacing(98, cunit(cunit::percent, 25.0f)); }

  // A full layout of the row (its laid-out flag cleared).
  void layout_full(ceq* box) {
    box->set_flags(flag_laid_out, false);
    celem_box_behaviour.layout(eqn_, box);
  }

  installed_doubles doubles_;
  ceqn eqn_;
};

TEST_F(row_layout_test, EmptySlotIsAPlaceholderOfTheRowSize) {
  struct empty_case {
    std::uint32_t level;
    std::uint32_t view_rate;
    float descent_share;
    myrect box;
    std::int32_t baseline;
    myrect extent;
  };
  const empty_case cases[] = {
      {0, 100, 25.0f, {0, 0, 4, 12}, 9, {1, 0, 4, 11}},
      {0, 100, 15.0f, {0, 0, 5, 12}, 10, {1, 0, 5, 11}},
      {1, 100, 25.0f, {0, 0, 2, 6}, 4, {1, 0, 2, 5}},
      {0, 200, 25.0f, {0, 0, 9, 24}, 18, {1, 0, 9, 23}},
  };
  for (const empty_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " rate " << c.view_rate << " share " << c.descent_share);
    eqn_.set_spacing(98, cunit(cunit::percent, c.descent_share));
    eqn_.view_rate = c.view_rate;
    const owned_tree box(celem_box::create(0, c.level));
    celem_box_behaviour.layout(eqn_, box.get());
    EXPECT_EQ(box->box, c.box);
    EXPECT_EQ(box->baseline, c.baseline);
    EXPECT_EQ(box->extent, c.extent);
  }
}

TEST_F(row_layout_test, ChildrenShareTheDeepestBaseline) {
  const owned_tree box = box_of(block(5, 9, 7), block(4, 11, 10));
  layout_full(box.get());
  const std::vector<ceq*> c = children(box.get());
  EXPECT_EQ(box->baseline, 10);
  EXPECT_EQ(c[0]->box, myrect(0, 3, 5, 12));
  EXPECT_EQ(c[1]->box, myrect(5, 0, 9, 11));
  EXPECT_EQ(box->box, myrect(0, 0, 9, 12));
  EXPECT_TRUE((box->flags & flag_laid_out) != 0);
  EXPECT_TRUE((c[0]->flags & (flag_new | flag_changed)) == 0);
}

TEST_F(row_layout_test, FullLayoutKeepsTheMinimumAscent) {
  const owned_tree box = box_of(block(3, 4, 2));
  layout_full(box.get());
  EXPECT_EQ(box->baseline, 9);
  EXPECT_EQ(box->child->box, myrect(0, 7, 3, 11));
  EXPECT_EQ(box->box, myrect(0, 0, 3, 11));
}

TEST_F(row_layout_test, RowOfNegativeAdvancesHasNoWidth) {
  owned_tree space = make(kind_space, 5);
  space->box.set(0, 0, -10, 0);
  const owned_tree box = box_of(std::move(space), block(3, 4, 2));
  layout_full(box.get());
  EXPECT_EQ(box->child->next->box.left, -10);
  EXPECT_EQ(box->box.right, 0);
}

// Nodes that no layout resizes keep whatever the previous layout left in their boxes; placing
// them must not build on it.
TEST_F(row_layout_test, FullLayoutRunTwiceGivesTheSameBoxes) {
  owned_tree slot_owner = box_of(block(4, 6, 5));
  ceq* const slot = slot_owner.get();
  const owned_tree root = box_of(block(5, 9, 7), std::move(slot_owner), block(4, 11, 10));
  ceq* const tree = root.get();
  eqn_.set_root(ceq_ptr(tree));
  eqn_.relayout(tree);
  std::vector<myrect> first;
  for (const ceq* c : children(tree)) first.push_back(c->box);
  first.push_back(slot->child->box);
  first.push_back(tree->box);
  eqn_.relayout(tree);
  std::vector<myrect> second;
  for (const ceq* c : children(tree)) second.push_back(c->box);
  second.push_back(slot->child->box);
  second.push_back(tree->box);
  eqn_.set_root(nullptr).release();  // the test keeps the tree
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[0], myrect(0, 3, 5, 12));
}

// A row whose only child is new (a script typed without a base) starts from the row's own
// ascent, not from the baseline its previous content had.
TEST_F(row_layout_test, NewOnlyChildDoesNotInheritTheOldBaseline) {
  const owned_tree box = box_of(block(4, 24, 20));
  layout_full(box.get());
  ASSERT_EQ(box->baseline, 20);
  ceq_delete(box->child);
  owned_tree fresh_owner = block(3, 4, 2);
  fresh_owner->flags = flag_new | flag_changed;
  ceq* const fresh = ceq_set_children(box.get(), std::move(fresh_owner));
  celem_box_behaviour.layout(eqn_, box.get());
  EXPECT_EQ(box->baseline, 9);
  EXPECT_EQ(fresh->box, myrect(0, 7, 3, 11));
  EXPECT_EQ(box->box, myrect(0, 0, 3, 11));
}

TEST_F(row_layout_test, IncrementalLayoutMovesOnlyFromTheEditedChildOn) {
  const owned_tree box = box_of();
  ceq* const row = box.get();
  for (int i = 0; i < 10; ++i) ceq_append_child(row, block(2, 12, 10));
  layout_full(row);
  std::vector<ceq*> c = children(row);
  // A marker the incremental pass must leave alone: the first child is not moved sideways.
  c[0]->box.offset(1, 0);
  c[2]->box.right = c[2]->box.left + 5;
  c[2]->set_flags(flag_changed, true);
  static_cast<cinfo_box&>(*row->info()).first_changed = c[2];
  celem_box_behaviour.layout(eqn_, row);
  EXPECT_EQ(c[0]->box, myrect(1, 0, 3, 12));
  EXPECT_EQ(c[1]->box.left, 2);
  EXPECT_EQ(c[2]->box.left, 4);
  EXPECT_EQ(c[3]->box.left, 9);
  EXPECT_EQ(c[9]->box.left, 21);
  EXPECT_EQ(c[2]->box.top, 0);
  EXPECT_EQ(row->box, myrect(0, 0, 23, 12));
  EXPECT_EQ(static_cast<cinfo_box&>(*row->info()).first_changed, nullptr);
  EXPECT_TRUE((c[2]->flags & flag_changed) == 0);
}

// The row's own ascent (9 units: 12 pt with a 25 % descent) still holds the baseline when the
// tallest child is lowered below it, exactly as a full layout of the same row gives.
TEST_F(row_layout_test, LoweredTallestChildLowersTheRowToTheFullLayoutsBaseline) {
  const owned_tree box = box_of(block(2, 7, 5), block(2, 14, 12), block(2, 8, 6));
  layout_full(box.get());
  ASSERT_EQ(box->baseline, 12);
  ASSERT_EQ(box->box.bottom, 14);
  ceq* const tall = box->child->next;
  tall->box.set(0, 0, 2, 6);
  tall->baseline = 4;
  tall->set_flags(flag_changed, true);
  static_cast<cinfo_box&>(*box->info()).first_changed = tall;
  celem_box_behaviour.layout(eqn_, box.get());
  EXPECT_EQ(box->baseline, 9);
  const std::vector<ceq*> c = children(box.get());
  EXPECT_EQ(c[0]->box, myrect(0, 4, 2, 11));
  EXPECT_EQ(c[1]->box, myrect(2, 5, 4, 11));
  EXPECT_EQ(c[2]->box, myrect(4, 3, 6, 11));
  EXPECT_EQ(box->box, myrect(0, 0, 6, 11));
}

}  // namespace
