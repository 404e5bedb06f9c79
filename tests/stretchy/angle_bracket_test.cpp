/*
 * Checks the two angle brackets in two separate steps: the size and baseline they take from a
 * slot, and the records they leave on a recording canvas. The fit tests build a template with a
 * slot and a bracket, call fit_size and read the box, extent and baselines back. The draw tests
 * skip fitting and set the box and stroke width by hand, so their coordinates do not depend on the
 * fit rules.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_angle.h"
#include "bar_fence_fixture.h"

namespace {

// At 12 points and 100 %: t 12, unit 3, gap 0, A 10.2, the em box's middle 4.2 over the
// baseline, and a quarter em of 3.
class AngleFit : public testing::Test, protected stretchy_test::bar_fence_fixture {};

struct angle_case {
  const char* what;
  std::int32_t mode;
  std::int32_t level;
  myrect slot_box;
  myrect slot_extent;
  int height;
  int baseline;
  int slot_baseline;  // the slot's baseline afterwards; it starts at 10
  int width;
};

// The width is a seventh of the bracket's own height, truncated, but at least the quarter em: 27 /
// 7 gives 3, 28 / 7 gives 4, and the fixed 18 beside a slot of 40 still gives 3. Balanced
// baselines are half the height plus 4.2, truncated: 7.5 + 4.2 gives 11.
TEST_F(AngleFit, HeightBaselineAndWidthByMode) {
  const myrect box15{0, 0, 10, 15};
  const myrect ink12{0, 2, 10, 14};
  const angle_case cases[] = {
      {"fixed: level 2 adds its height, whatever the slot", 5, 2, box15, ink12, 18, 15, 10, 3},
      {"fixed: a tall slot leaves the width a quarter em", 5, 2, {0, 0, 10, 40}, {0, 0, 10, 40}, 18, 15, 10, 3},
      {"balanced: the slot's box, centred on the em box", 0, 0, box15, ink12, 15, 11, 10, 3},
      {"adjusted on the baseline", 1, 2, box15, ink12, 20, 13, 10, 3},
      {"adjusted on the centre: the slot is centred too", 2, 0, box15, ink12, 14, 11, 11, 3},
      {"semi-fixed: the slot's centre", 3, 0, box15, ink12, 12, 9, 10, 3},
      {"ink of 27 keeps a quarter em", 0, 0, {0, 0, 10, 27}, {0, 0, 10, 27}, 27, 17, 10, 3},
      {"ink of 28 makes a seventh of it", 0, 0, {0, 0, 10, 28}, {0, 0, 10, 28}, 28, 18, 10, 4},
      {"a tiny slot still gives 2", 1, 0, {0, 0, 1, 1}, {0, 0, 1, 1}, 2, 10, 10, 3},
      {"a mode outside 0-5 is laid out as the default mode", 6, 0, box15, ink12, 14, 11, 11, 3},
  };
  for (const angle_case& c : cases) {
    SCOPED_TRACE(c.what);
    const cvariable_angle* const brackets[] = {&cvariable_langle_behaviour, &cvariable_rangle_behaviour};
    for (const cvariable_angle* side_class : brackets) {
      // Each bracket gets a new template, since fit_size may move the slot's baseline: a slot
      // reused after mode 2 would start at 11 instead of 10.
      ceq* const side = fence(*side_class, c.mode, c.level, c.slot_box, c.slot_extent, 10);
      side_class->fit_size(eqn, side, slot);
      EXPECT_EQ(side->box, myrect(0, 0, c.width, c.height));
      // The one-pixel outline through the right and bottom edges inks a column and a row more.
      EXPECT_EQ(side->extent, myrect(0, 0, c.width + 1, c.height + 1));
      EXPECT_EQ(side->baseline, c.baseline);
      EXPECT_EQ(slot->baseline, c.slot_baseline);
    }
  }
}

TEST_F(AngleFit, FixedHeightTruncatesTheUnroundedSumOnce) {
  // Size 12.7 pt: t 12.7, and a 2.4 pt increment at level 1 gives trunc(15.1), not 12 + 2.
  eqn.set_size_entry(0, cunit(cunit::pt, 12.7f));
  eqn.set_spacing(84, cunit(cunit::pt, 2.4f));
  ceq* const side = fence(cvariable_langle_behaviour, 5, 1, {0, 0, 10, 15}, {0, 2, 10, 14}, 10);
  cvariable_langle_behaviour.fit_size(eqn, side, slot);
  EXPECT_EQ(side->box.height(), 15);
}

TEST_F(AngleFit, MissingPiecesChangeNothing) {
  ceq* const side = fence(cvariable_langle_behaviour, 5, 2, {0, 0, 10, 15}, {0, 2, 10, 14}, 10);
  // An arbitrary box that no fit would give, so that any write by the three calls below shows.
  side->box = myrect(1, 2, 3, 4);
  cvariable_langle_behaviour.fit_size(eqn, side, nullptr);
  cvariable_rangle_behaviour.fit_size(eqn, nullptr, slot);
  side->parent = nullptr;
  cvariable_langle_behaviour.fit_size(eqn, side, slot);
  // The link is put back so that the fixture's tree is whole again when it is released.
  side->parent = parent.get();
  EXPECT_EQ(side->box, myrect(1, 2, 3, 4));
}

// The chevron in the box (10, 20)-(16, 40), its middle at y 30.
class AngleDraw : public testing::Test {
 protected:
  // The node's code carries the stroke width that draw reads, and vector mode selects the metafile
  // form. A new canvas for each call keeps the records of one case out of the next.
  std::vector<std::string> drawn(const cvariable_angle& side_class, std::uint32_t thickness, bool metafile) {
    stretchy_test::owned_tree node(side_class.create());
    node->box = myrect(10, 20, 16, 40);
    node->code = thickness;
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    side_class.draw(canvas, painter, eqn, node.get());
    return canvas.records();
  }

  // Declared before the equation, so the services are in place when it is constructed and outlast
  // it.
  stretchy_test::installed_services services;
  ceqn eqn;
};

// With width 2 the left band runs from 14 to 16 at its ends (16 - 2) and from 10 to 12 at the tip.
// The metafile line has no band: with width 3 its ends lie 3 inside the open edge, at 16 - 3 = 13
// on the left bracket and 10 + 3 = 13 on the right.
TEST_F(AngleDraw, ScreenBandAndMetafileLine) {
  const struct {
    const char* what;
    const cvariable_angle& side_class;
    std::uint32_t thickness;
    bool metafile;
    std::string record;
  } cases[] = {
      {"left, screen: a band s wide, closed, stroked and filled", cvariable_langle_behaviour, 2, false,
       "stroke_and_fill_path solid/0/#000000 #000000 M 14,20 L 16,20 L 12,30 L 16,40 L 14,40 L 10,30 L 14,20 Z"},
      {"right, screen", cvariable_rangle_behaviour, 2, false,
       "stroke_and_fill_path solid/0/#000000 #000000 M 10,20 L 12,20 L 16,30 L 12,40 L 10,40 L 14,30 L 10,20 Z"},
      {"a stored 0 draws 1 wide", cvariable_langle_behaviour, 0, false,
       "stroke_and_fill_path solid/0/#000000 #000000 M 15,20 L 16,20 L 11,30 L 16,40 L 15,40 L 10,30 L 15,20 Z"},
      {"left, metafile: an open line with a pen of the stroke", cvariable_langle_behaviour, 3, true,
       "polyline solid/3/#000000 13,20 10,30 13,40"},
      {"right, metafile", cvariable_rangle_behaviour, 3, true, "polyline solid/3/#000000 13,20 16,30 13,40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> records = drawn(c.side_class, c.thickness, c.metafile);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.record);
  }
}

}  // namespace
