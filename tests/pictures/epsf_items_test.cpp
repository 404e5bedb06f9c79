/*
 * Checks which drawing items are collected from an equation and in which order they will be drawn.
 * An equation is read from text, its items are gathered into a sorted tree, and the tree is walked
 * from left to right. Items that compare equal share one entry and hang on it as a chain, so the
 * tests look at the order of entries as well as the order within a chain.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eps_test_support.h"
#include "model/tree/ceq.h"
#include "pictures/eps/epsf_items.h"

namespace {

// Each tree entry as the kinds of its chain, in drawing order.
void entries(const myrbtree<epsf_t*>::node* entry, std::vector<std::vector<std::int32_t>>& out) {
  // Visits the left side, the entry itself and then the right side, which gives the entries in
  // sorted order.
  if (entry == nullptr) return;
  entries(entry->left, out);
  std::vector<std::int32_t> chain;
  for (const epsf_t* item = entry->value; item != nullptr; item = item->next.get()) chain.push_back(item->node->kind);
  out.push_back(chain);
  entries(entry->right, out);
}

// The items refer to nodes of the equation, so the two are kept together. The equation is declared
// first and is thus destroyed after the tree.
struct collected {
  std::unique_ptr<ceqn> eqn;
  eps_item_tree tree;
  std::vector<std::vector<std::int32_t>> order;
};

std::unique_ptr<collected> collect(const std::string& content) {
  auto c = std::make_unique<collected>();
  c->eqn = equation_of(content);
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns one.
  EXPECT_NE(c->eqn->root(), nullptr);
  EXPECT_TRUE(c->tree.collect(*c->eqn, c->eqn->root(), myrect{}));
  entries(c->tree.items().root(), c->order);
  return c;
}

TEST(DrawingItems, EqualLettersInDifferentRowsShareOneEntryInCollectionOrder) {
  const auto c = collect("\\M(3,0){\\B{\\C(x)}\\B{\\C(x)}}");
  ASSERT_EQ(c->order.size(), 3u);  // two boxes, one chain of letters
  EXPECT_EQ(c->order[2], (std::vector<std::int32_t>{kind_char, kind_char}));
  const epsf_t* first = nullptr;
  // Following the right links to the end reaches the last entry in order, the same chain of
  // letters as order[2].
  for (const auto* entry = c->tree.items().root(); entry != nullptr; entry = entry->right) first = entry->value;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->next, nullptr);
  EXPECT_LT(first->box.top, first->next->box.top) << "the upper row's letter is collected first";
}

TEST(DrawingItems, BoxesComeBeforeCharactersAndCharactersBeforeTheirAccents) {
  const auto c = collect("\\B{\\A(2,12){\\A(2,8){\\C(a)}}}");
  std::vector<std::int32_t> kinds;
  for (const auto& chain : c->order) kinds.insert(kinds.end(), chain.begin(), chain.end());
  // Both nested accents come after the letter, so nesting does not bring the outer one forward.
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{kind_box, kind_char, kind_accent, kind_accent}));
}

TEST(DrawingItems, AnEnclosingStretchySymbolComesBeforeTheOneItEncloses) {
  const auto c = collect("\\B{\\T(0,2){\\M(3,0){\\B{\\T(0,2){\\B{\\C(a)}\\V(3)\\V(4)}}\\B{\\C(b)}}\\V(3)\\V(4)}}");
  std::vector<const epsf_t*> parens;
  // A lambda cannot call itself by name, so it is handed to itself as the first argument.
  const auto walk = [&](auto&& self, const myrbtree<epsf_t*>::node* entry) -> void {
    if (entry == nullptr) return;
    self(self, entry->left);
    for (const epsf_t* item = entry->value; item != nullptr; item = item->next.get()) {
      // Only subtype 3 is gathered, so each pair of symbols counts once: two nested pairs give two
      // items.
      if (item->node->kind == kind_stretchy && item->node->subtype == 3) parens.push_back(item);
    }
    self(self, entry->right);
  };
  walk(walk, c->tree.items().root());
  ASSERT_EQ(parens.size(), 2u);
  EXPECT_GT(parens[0]->box.height(), parens[1]->box.height());
}

TEST(DrawingItems, AFramedBoxHasAnItemOfItsOwnOnlyWithAFill) {
  const auto plain = collect("\\B{\\T(57){\\B{\\C(a)}\\V(38,0)}}");
  const auto count_templates = [](const collected& c) {
    int n = 0;
    // Equal items share a chain, so its whole length is counted and not just the entry.
    for (const auto& chain : c.order) n += chain.front() == kind_template ? static_cast<int>(chain.size()) : 0;
    return n;
  };
  EXPECT_EQ(count_templates(*plain), 0);
  const auto filled = collect("\\B{\\T(57){\\B{\\C(a)}\\V[,,,,,,,,,,5](38,0)}}");
  EXPECT_EQ(count_templates(*filled), 1);
}

TEST(DrawingItems, CollectingLeavesEveryBoxAsItWas) {
  const auto eqn = equation_of("\\M(3,0){\\B{\\T(0,2){\\B{\\C(a)}\\V(3)\\V(4)}}\\B{\\C(xy)}}");
  std::vector<myrect> before;
  const auto boxes = [](auto&& self, const ceq* node, std::vector<myrect>& out) -> void {
    // Follows the siblings in a loop and the children by recursion. Both walks take the same path,
    // so the two lists can be compared position by position.
    for (; node != nullptr; node = node->next) {
      out.push_back(node->box);
      self(self, node->child, out);
    }
  };
  boxes(boxes, eqn->root(), before);
  eps_item_tree tree;
  // The rectangle is not zero, so an offset left behind in any box would show in the comparison.
  ASSERT_TRUE(tree.collect(*eqn, eqn->root(), myrect{5, 7, 5, 7}));
  std::vector<myrect> after;
  boxes(boxes, eqn->root(), after);
  EXPECT_EQ(before, after);
}

}  // namespace
