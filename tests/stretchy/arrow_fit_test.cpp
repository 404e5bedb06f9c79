#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/settings/arrowhead.h"
#include "stretchy/cvariable_arrow.h"
#include "arrow_test_support.h"

namespace {

using stretchy_test::owned_tree;

class ArrowFit : public testing::Test, protected arrow_test::arrow_fixture {};

TEST_F(ArrowFit, BoxAndBaselineFollowTheHeadShapes) {
  // The outlines are filled with a one-pixel edge, which inks the column and row through the
  // box's right and bottom edges: the extent is the box and one more of each.
  const struct {
    const cvariable_arrow& arrow;
    std::uint32_t wanted;
    myrect box;
    std::int32_t baseline;
    myrect extent;
  } cases[] = {
      {cvariable_leftarrow_behaviour, 0, {0, 0, 29, 19}, 10, {0, 0, 30, 20}},
      {cvariable_leftarrow_behaviour, 100, {0, 0, 100, 19}, 10, {0, 0, 101, 20}},
      {cvariable_rightarrow_behaviour, 5, {0, 0, 29, 19}, 10, {0, 0, 30, 20}},
      {cvariable_leftrightarrow_behaviour, 0, {0, 0, 58, 19}, 10, {0, 0, 59, 20}},
      {cvariable_leftrightarrow_behaviour, 100, {0, 0, 100, 19}, 10, {0, 0, 101, 20}},
      // Pairs of arrows: the height is cut, the baseline half cut; any length above the head's
      // fractional length stands. A short arrow in a box a head long keeps its ink in the box.
      {cvariable_lright_lleft_arrows_behaviour, 0, {0, 0, 29, 38}, 19, {0, 0, 30, 39}},
      {cvariable_sright_lleft_arrows_behaviour, 29, {0, 0, 29, 38}, 19, {0, 0, 30, 39}},
      {cvariable_lright_sleft_arrows_behaviour, 30, {0, 0, 30, 38}, 19, {0, 0, 31, 39}},
      {cvariable_lright_lleft_harpoons_behaviour, 0, {0, 0, 29, 29}, 14, {0, 0, 30, 30}},
      {cvariable_sright_lleft_harpoons_behaviour, 100, {0, 0, 100, 29}, 14, {0, 0, 101, 30}},
      // Single harpoons: the barb-down left harpoon rounds its half height, the others cut it.
      {cvariable_left_harpoon_up_behaviour, 100, {0, 0, 100, 10}, 5, {0, 0, 101, 11}},
      {cvariable_left_harpoon_down_behaviour, 100, {0, 0, 100, 10}, 5, {0, 0, 101, 11}},
      {cvariable_right_harpoon_up_behaviour, 0, {0, 0, 29, 10}, 5, {0, 0, 30, 11}},
      {cvariable_right_harpoon_down_behaviour, 0, {0, 0, 29, 10}, 5, {0, 0, 30, 11}},
  };
  for (const auto& c : cases) {
    const owned_tree node = fitted(c.arrow, c.wanted);
    EXPECT_EQ(node->box, c.box) << c.arrow.code() << " wanted " << c.wanted;
    EXPECT_EQ(node->extent, c.extent) << c.arrow.code();
    EXPECT_EQ(node->baseline, c.baseline) << c.arrow.code();
  }
}

TEST_F(ArrowFit, OddHeightsRoundOrCutTheBaseline) {
  // At 100 % the 0.5 h k heights are 1 unit: the barb-down harpoon rounds 0.5 up, the others cut it.
  eqn.view_rate = 100;
  EXPECT_EQ(fitted(cvariable_left_harpoon_down_behaviour, 0)->baseline, 1);
  EXPECT_EQ(fitted(cvariable_left_harpoon_up_behaviour, 0)->baseline, 0);
  const owned_tree left = fitted(cvariable_leftarrow_behaviour, 0);
  EXPECT_EQ(left->box, myrect(0, 0, 4, 2));
}

TEST_F(ArrowFit, TheSizeLevelAndTheHeadScaleSetTheSize) {
  parent.level = 1;  // Subscript: half the Full size
  EXPECT_EQ(fitted(cvariable_leftarrow_behaviour, 0)->box, myrect(0, 0, 15, 10));
  parent.level = 0;
  // Doubling the scale halves the head.
  eqn.left_arrowhead = arrow_test::with_scale(eqn.left_arrowhead, 66);
  EXPECT_EQ(fitted(cvariable_leftarrow_behaviour, 0)->box, myrect(0, 0, 15, 10));
  // The two-headed arrow takes the larger scale for both heads' lengths.
  EXPECT_EQ(fitted(cvariable_leftrightarrow_behaviour, 0)->box, myrect(0, 0, 29, 10));
}

TEST_F(ArrowFit, AZeroHeadScaleGivesTheLeastBoxInsteadOfDividingByZero) {
  eqn.left_arrowhead = arrow_test::with_scale(eqn.left_arrowhead, 0);
  eqn.right_arrowhead = arrow_test::with_scale(eqn.right_arrowhead, 0);
  const cvariable_arrow* const arrows[] = {&cvariable_leftarrow_behaviour, &cvariable_leftrightarrow_behaviour,
                                           &cvariable_lright_lleft_arrows_behaviour,
                                           &cvariable_lright_lleft_harpoons_behaviour,
                                           &cvariable_right_harpoon_down_behaviour};
  for (const cvariable_arrow* arrow : arrows) {
    EXPECT_EQ(fitted(*arrow, 0)->box, myrect(0, 0, 1, 1)) << arrow->code();
    EXPECT_EQ(fitted(*arrow, 40)->box, myrect(0, 0, 40, 1)) << arrow->code();
  }
}

TEST_F(ArrowFit, HugeLengthsAreHeldInTheBoxRange) {
  const owned_tree node = fitted(cvariable_rightarrow_behaviour, std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(node->box.right, std::numeric_limits<std::int32_t>::max());
  // The edge's column past the box saturates.
  EXPECT_EQ(node->extent.right, std::numeric_limits<std::int32_t>::max());
}

TEST_F(ArrowFit, OtherNodesAreLeftUnchanged) {
  const myrect untouched(1, 2, 3, 4);
  owned_tree orphan(cvariable_leftarrow_behaviour.create());
  orphan->box = untouched;
  cvariable_leftarrow_behaviour.fit_size(eqn, orphan.get(), 50);
  EXPECT_EQ(orphan->box, untouched) << "no parent";

  owned_tree other(cvariable_rightarrow_behaviour.create());
  other->parent = &parent;
  other->box = untouched;
  cvariable_leftarrow_behaviour.fit_size(eqn, other.get(), 50);
  EXPECT_EQ(other->box, untouched) << "another code";

  owned_tree wrong_kind(cvariable_leftarrow_behaviour.create());
  wrong_kind->parent = &parent;
  wrong_kind->kind = kind_char;
  wrong_kind->box = untouched;
  cvariable_leftarrow_behaviour.fit_size(eqn, wrong_kind.get(), 50);
  EXPECT_EQ(wrong_kind->box, untouched) << "another kind";

  cvariable_leftarrow_behaviour.fit_size(eqn, nullptr, 50);
}

}  // namespace
