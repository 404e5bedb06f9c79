/*
 * Builds trees of pointers to int and checks after each insertion of the two stress tests that the
 * red-black rules still hold. A std::set takes the same values and serves as the model:
 * expect_valid walks the tree through validate and compares order, content and depth with it. The
 * remaining tests cover lookup by value and the life cycle, in which clear leaves the tree
 * unusable until reset.
 */
#include "core/myrbtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

using tree = myrbtree<const int*>;

// Subtracting the two comparisons gives -1, 0 or 1 and cannot overflow, as *a - *b could.
short by_value(const int* a, const int* b) { return static_cast<short>((*a > *b) - (*a < *b)); }

struct shape {
  int black_height = 0;
  int height = 0;
};

// Checks the red-black invariants of the subtree and collects its values in order; answers its
// black height. Any fault is reported as a test failure.
shape validate(const tree::node* n, std::vector<int>& in_order) {
  // An empty subtree counts as one black node of no height, so a lone black node answers black
  // height 2 and height 1.
  if (n == nullptr) return {1, 0};
  if (n->colour == tree::red) {
    EXPECT_FALSE(n->left != nullptr && n->left->colour == tree::red) << "red " << *n->value << " has a red child";
    EXPECT_FALSE(n->right != nullptr && n->right->colour == tree::red) << "red " << *n->value << " has a red child";
  }
  const shape left = validate(n->left, in_order);
  in_order.push_back(*n->value);
  const shape right = validate(n->right, in_order);
  EXPECT_EQ(left.black_height, right.black_height) << "unequal black heights under " << *n->value;
  return {left.black_height + (n->colour == tree::black ? 1 : 0), 1 + std::max(left.height, right.height)};
}

// Validates the whole tree against the values that should be in it.
void expect_valid(const tree& t, const std::set<int>& expected) {
  if (t.root() != nullptr) {
    EXPECT_EQ(t.root()->colour, tree::black) << "red root";
  }
  std::vector<int> in_order;
  const shape s = validate(t.root(), in_order);
  // Comparing the whole sequences catches lost, extra and misplaced values at once.
  EXPECT_EQ(in_order, std::vector<int>(expected.begin(), expected.end()));
  // A red-black tree of n nodes is at most 2 * log2(n + 1) high, which is 6 for 7 values; the tiny
  // addend absorbs rounding in log2.
  EXPECT_LE(s.height, 2 * std::log2(expected.size() + 1) + 1e-9) << "too deep";
}

TEST(MyRbTree, InsertionKeepsTheInvariants) {
  struct order_case {
    const char* name;
    std::vector<int> values;
  };
  std::vector<int> ascending(300);
  std::iota(ascending.begin(), ascending.end(), 0);
  std::vector<int> descending(ascending.rbegin(), ascending.rend());
  std::vector<int> shuffled = ascending;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<int> zigzag;
  for (int i = 0; i < 150; ++i) {
    zigzag.push_back(i);
    zigzag.push_back(299 - i);
  }
  // In 10, 5, 7 the 7 lands to the right of 5, itself left of 10, so one rotation cannot balance
  // them.
  const order_case cases[] = {
      {"ascending", ascending}, {"descending", descending}, {"shuffled", shuffled}, {"zigzag", zigzag},
      {"small", {2, 1, 3}},     {"double rotation", {10, 5, 7, 6, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree t(by_value, nullptr);
    std::set<int> expected;
    // The tree is given addresses, so v must be a reference into the vector; a copy would leave
    // pointers to a dead loop variable.
    for (const int& v : c.values) {
      ASSERT_TRUE(t.insert(&v));
      expected.insert(v);
      expect_valid(t, expected);
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(MyRbTree, DuplicatesAreRefusedAndTheTreeStaysValid) {
  std::vector<int> values(400);
  std::mt19937 random(99);
  // 400 draws from 150 possible values guarantee at least 250 duplicates.
  for (auto& v : values) v = static_cast<int>(random() % 150);
  tree t(by_value, nullptr);
  std::set<int> expected;
  for (const int& v : values) {
    const bool fresh = expected.insert(v).second;
    EXPECT_EQ(t.insert(&v), fresh) << v;
    expect_valid(t, expected);
    if (HasFailure()) return;
  }
}

TEST(MyRbTree, FindGivesTheStoredValue) {
  const std::vector<int> stored = {50, 20, 80, 10, 30, 70, 90};
  tree t(by_value, nullptr);
  for (const int& v : stored) t.insert(&v);

  for (const int& v : stored) {
    const int key = v;  // an equal value at another address
    const int* found = nullptr;
    EXPECT_TRUE(t.find(&key, &found));
    EXPECT_EQ(found, &v);
  }
  for (const int missing : {0, 25, 55, 100}) {
    // Starting from a non-null address shows that a miss writes null.
    const int* found = &stored[0];
    EXPECT_FALSE(t.find(&missing, &found)) << missing;
    EXPECT_EQ(found, nullptr);
  }
  const int* found = &stored[0];
  EXPECT_FALSE(t.find(nullptr, &found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(t.insert(nullptr));
}

// The function given to the tree captures nothing, so it needs a vector at namespace scope to
// report to.
std::vector<int> freed;

TEST(MyRbTree, ClearFreesEachValueOnceAndResetStartsAgain) {
  freed.clear();
  const std::vector<int> pool = {4, 2, 6, 1, 3, 5, 7};
  {
    tree t(by_value, [](const int* v) { freed.push_back(*v); });
    for (const int& v : pool) t.insert(&v);
    t.clear();
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(t.root(), nullptr);

    const int one = 1;
    EXPECT_FALSE(t.insert(&one));  // cleared: no header until reset
    const int* found = nullptr;
    EXPECT_FALSE(t.find(&one, &found));

    t.reset();
    EXPECT_TRUE(t.insert(&one));
    freed.clear();
  }  // the destructor clears what is left
  EXPECT_EQ(freed, std::vector<int>{1});
}

}  // namespace
