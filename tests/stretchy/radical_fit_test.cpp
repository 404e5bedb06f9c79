#include <gtest/gtest.h>

#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/cunit.h"
#include "stretchy/cvariable_radical.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::owned_tree;

// A radical in a template at the Full size (12 pt) and 100 %, with the built-in settings:
// overhang round(0.6) = 1, gap round(1.2) = 1, least height round(10.8) = 11, least depth
// round(1.8) = 2, least gap round(1.2) = 1, thickness round(0.35) = 0 -> 1, least field round(6)
// = 6; vb = 12, U = 0.04 + 0.12 + 0.37 = 0.53, F = 0.5, cap W = max(6.36, 24) = 24.
class RadicalFit : public testing::Test {
 protected:
  // A radicand slot with the box and extent (0, 0, width, height) and the baseline; empty unless
  // it holds a character.
  owned_tree radicand(int width, int height, int baseline, bool holds_char = true) {
    owned_tree slot(ceq::create(kind_box, 0, 0));
    slot->box = myrect(0, 0, width, height);
    slot->extent = slot->box;
    slot->baseline = baseline;
    if (holds_char) {
      slot->child = ceq::create(kind_char, 0, 'x').release();
      slot->child->parent = slot.get();
    }
    return slot;
  }

  owned_tree sign(const cvariable& sign_class, std::uint32_t level = 0) {
    owned_tree node(sign_class.create());
    node->parent = parent.get();
    node->level = level;
    return node;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent{ceq::create(kind_template, 0, 0)};
};

TEST_F(RadicalFit, SignWrapsRadicandAndBothAlignOnBaselines) {
  const owned_tree node = sign(cvariable_sqrt_behaviour);
  const owned_tree slot = radicand(20, 14, 10);
  cvariable_sqrt_behaviour.fit_size(eqn, node.get(), slot.get());
  // t = 10 - 0 + 1 = 11 (not below 11), baseline 11 + 1 = 12; d = 14 - 10 = 4;
  // S = 6.36 + (14 - 12) * 0.5 * 0.53 = 6.89; width trunc(1 + 6.89 + 20 + 1) = 28.
  EXPECT_EQ(node->box, myrect(0, 0, 28, 16));
  // Every stroke one pixel wide: the bar inks the column past the box's right, the tail's foot
  // the row below its bottom.
  EXPECT_EQ(node->extent, myrect(0, 0, 29, 17));
  EXPECT_EQ(node->baseline, 12);
  EXPECT_EQ(node->code, 1u);
  // Right by trunc(6.89 + 1) = 7, down by 12 - 10 = 2.
  EXPECT_EQ(slot->box, myrect(7, 2, 27, 16));
  EXPECT_EQ(slot->extent, myrect(0, 0, 20, 14));
}

TEST_F(RadicalFit, MirroredSignPutsTheOverhangLeftOfTheRadicand) {
  const owned_tree node = sign(cvariable_rsqrt_behaviour);
  const owned_tree slot = radicand(20, 14, 10);
  cvariable_rsqrt_behaviour.fit_size(eqn, node.get(), slot.get());
  // Same total width as the left sign; the radicand only moves by the overhang, 1.
  EXPECT_EQ(node->box, myrect(0, 0, 28, 16));
  EXPECT_EQ(slot->box, myrect(1, 2, 21, 16));
}

TEST_F(RadicalFit, NarrowRadicandIsWidenedWhenEmptyAndCentredOtherwise) {
  const struct {
    const char* what;
    bool holds_char;
    myrect box;
    myrect extent;
  } cases[] = {
      // Field 6; right by trunc(S + gap) = trunc(6.89 + 1) = 7, down by 2.
      {"empty: widened to 6 on the right", false, myrect(7, 2, 13, 16), myrect(0, 0, 6, 14)},
      {"with content: moved right by (6 - 2) / 2 = 2", true, myrect(9, 2, 11, 16), myrect(0, 0, 2, 14)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const owned_tree node = sign(cvariable_sqrt_behaviour);
    const owned_tree slot = radicand(2, 14, 10, c.holds_char);
    cvariable_sqrt_behaviour.fit_size(eqn, node.get(), slot.get());
    EXPECT_EQ(slot->box, c.box);
    EXPECT_EQ(slot->extent, c.extent);
    // Width trunc(1 + 6.89 + 6 + 1) = 14 either way.
    EXPECT_EQ(node->box.width(), 14);
  }
}

TEST_F(RadicalFit, HeightDepthAndSlopeFollowTheRadicand) {
  const struct {
    const char* what;
    myrect extent;  // box is (0, 0, 20, height)
    int height;
    int baseline;
    myrect sign_box;
    int sign_baseline;
    myrect slot_box;
  } cases[] = {
      // t = max(3 + 1, 11) = 11, baseline 12; d = max(4 - 3, 2) = 2; H 4: S = 6.36 - 8 * 0.265 = 4.24;
      // width trunc(1 + 4.24 + 20 + 1) = 26; radicand right trunc(5.24) = 5, down 12 - 3 = 9.
      {"short radicand: least height and depth", myrect(0, 0, 20, 4), 4, 3, myrect(0, 0, 26, 14), 12,
       myrect(5, 9, 25, 13)},
      // H 100: S = 6.36 + 88 * 0.265 = 29.68, capped at 24; t = 80 + 1, baseline 82; d = 20;
      // width 1 + 24 + 20 + 1 = 46; radicand right 25, down 2.
      {"tall radicand: slope capped", myrect(0, 0, 20, 100), 100, 80, myrect(0, 0, 46, 102), 82,
       myrect(25, 2, 45, 102)},
      // Ink starting 10 below the box top: t = 20 - 10 + 1 = 11, baseline 12 < 20, so the sign
      // moves down by 8; d = 30 - 20 = 10; H 30: S = 6.36 + 18 * 0.265 = 11.13, width 33.
      {"sign lowered to the radicand's baseline", myrect(0, 10, 20, 30), 30, 20, myrect(0, 8, 33, 30), 12,
       myrect(12, 0, 32, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const owned_tree node = sign(cvariable_sqrt_behaviour);
    const owned_tree slot = radicand(20, c.height, c.baseline);
    slot->extent = c.extent;
    cvariable_sqrt_behaviour.fit_size(eqn, node.get(), slot.get());
    EXPECT_EQ(node->box, c.sign_box);
    EXPECT_EQ(node->baseline, c.sign_baseline);
    EXPECT_EQ(slot->box, c.slot_box);
  }
}

TEST_F(RadicalFit, StrokeThinsInScriptSizes) {
  // Radical line thickness 4 pt: 4 view units at 100 %.
  eqn.set_spacing(28, cunit(cunit::pt, 4.0f));
  const struct {
    std::uint32_t level;
    float sub_box;  // setting 94, percent
    std::uint32_t thickness;
  } cases[] = {
      {0, 60.0f, 4},   // full size: as set
      {1, 60.0f, 2},   // trunc(4 * 0.6) = 2
      {2, 60.0f, 2},   // the same for sub-subscript
      {10, 60.0f, 1},  // trunc(2 * 0.75) = 1
      {1, 0.0f, 4},    // no thinning by setting 94 at 0
      {10, 0.0f, 3},   // trunc(4 * 0.75) = 3 at index 10 whatever setting 94 is
      {3, 60.0f, 4},   // a symbol size is not a script size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", sub-box " << c.sub_box);
    eqn.set_spacing(94, cunit(cunit::percent, c.sub_box));
    const owned_tree node = sign(cvariable_sqrt_behaviour, c.level);
    const owned_tree slot = radicand(20, 14, 10);
    cvariable_sqrt_behaviour.fit_size(eqn, node.get(), slot.get());
    EXPECT_EQ(node->code, c.thickness);
  }
}

TEST_F(RadicalFit, NothingWithoutParentOrRadicand) {
  const owned_tree slot = radicand(20, 14, 10);
  owned_tree orphan(cvariable_sqrt_behaviour.create());
  orphan->box = myrect(1, 2, 3, 4);
  cvariable_sqrt_behaviour.fit_size(eqn, orphan.get(), slot.get());
  EXPECT_EQ(orphan->box, myrect(1, 2, 3, 4));
  EXPECT_EQ(slot->box, myrect(0, 0, 20, 14));

  const owned_tree node = sign(cvariable_rsqrt_behaviour);
  node->box = myrect(1, 2, 3, 4);
  cvariable_rsqrt_behaviour.fit_size(eqn, node.get(), nullptr);
  cvariable_rsqrt_behaviour.fit_size(eqn, nullptr, slot.get());
  EXPECT_EQ(node->box, myrect(1, 2, 3, 4));
  EXPECT_EQ(slot->box, myrect(0, 0, 20, 14));
}

}  // namespace
