#include "app/color_use.h"

#include <gtest/gtest.h>

#include "../model/ceq_tree_fixture.h"

namespace {

using namespace ceq_test;

TEST(ColorUse, FindsInkAndBackgroundsBelowAndAfterTheNode) {
  // A box holding a box with a red char, followed by a box on a yellow background.
  ceq* const chr = make_char('x');
  chr->color = 7;
  ceq* const inner = box_of({chr});
  ceq* const shaded = box_of({make_char('y')});
  shaded->back_color = 9;
  const owned_tree root(box_of({inner, shaded}));
  EXPECT_TRUE(is_color_used(7, inner));
  EXPECT_TRUE(is_color_used(9, inner));
  EXPECT_FALSE(is_color_used(8, inner));
  EXPECT_FALSE(is_color_used(7, shaded));
  EXPECT_FALSE(is_color_used(7, nullptr));
}

}  // namespace
