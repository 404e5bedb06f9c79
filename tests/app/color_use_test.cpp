#include "app/commands/color_use.h"

#include <gtest/gtest.h>

#include <utility>

#include "../model/ceq_tree_fixture.h"

namespace {

using ceq_test::owned_tree;
using namespace ceq_test;

TEST(ColorUse, FindsInkAndBackgroundsBelowAndAfterTheNode) {
  // A box holding a box with a red char, followed by a box on a yellow background.
  owned_tree chr = make_char('x');
  chr->set_color(7);
  owned_tree owned_inner = box_of(std::move(chr));
  ceq* const inner = owned_inner.get();
  owned_tree owned_shaded = box_of(make_char('y'));
  ceq* const shaded = owned_shaded.get();
  shaded->set_back_color(9);
  const owned_tree root = box_of(std::move(owned_inner), std::move(owned_shaded));
  EXPECT_TRUE(is_color_used(7, inner));
  EXPECT_TRUE(is_color_used(9, inner));
  EXPECT_FALSE(is_color_used(8, inner));
  EXPECT_FALSE(is_color_used(7, shaded));
  EXPECT_FALSE(is_color_used(7, nullptr));
}

}  // namespace
