/*
 * Checks the corner fences in two separate steps. CornerFit lets fit_size choose box, baseline,
 * variant and stroke thickness from the slot, the fonts and the line setting. CornerDraw skips
 * that step, sets the box and the stroke by hand and compares the recorded pen lines. The two meet
 * in the node's code, where fitting stores the stroke that drawing reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/myfont.h"
#include "editing/ceqn_draw.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "platform/recording_canvas.h"
#include "stretchy/cvariable_corner.h"
#include "bar_fence_fixture.h"

namespace {

using stretchy_test::glyph;

class CornerFit : public testing::Test, protected stretchy_test::bar_fence_fixture {
 protected:
  CornerFit() {
    // Left double bracket variants: ink heights 10, 14, 20 and widths 4, 6, 8.
    services.fonts.set("ZUVivovuzaR", 57, glyph(5, 0, 10, 4, 10));
    services.fonts.set("ZUVivovuzaR", 58, glyph(7, 0, 14, 6, 14));
    services.fonts.set("ZUVivovuzaR", 59, glyph(9, 0, 20, 8, 20));
  }
};

TEST_F(CornerFit, SizedAsTheDoubleBracketButAsWideAsItsFirstGlyph) {
  // A left corner, a right corner and a double one must all get the same size, so the size may not
  // depend on which arms are drawn.
  const cvariable_corner* const corners[] = {&cvariable_ulcorner_behaviour, &cvariable_lrcorner_behaviour,
                                             &cvariable_ulrcorner_behaviour};
  for (const cvariable_corner* corner : corners) {
    SCOPED_TRACE(corner->code());
    // Fixed height at level 4: 24 tall, standing on the baseline, variant 2 chosen.
    ceq* const side = fence(*corner, 5, 4, {0, 0, 10, 40}, {0, 0, 10, 40}, 10);
    // Variant 2 is glyph 59, which is 8 wide, yet the box must take the 4 of glyph 57. The node's
    // text also stays at 57, and the choice is kept only in the stretch info.
    corner->fit_size(eqn, side, slot);
    EXPECT_EQ(side->box, myrect(0, 0, 4, 24));
    EXPECT_EQ(side->extent, side->box);
    EXPECT_EQ(side->baseline, 20);
    const auto* const stretch = ceq_info_as<cinfo_stretch>(side);
    ASSERT_NE(stretch, nullptr);
    EXPECT_EQ(stretch->flag, 1);
    EXPECT_EQ(stretch->value, 2);
    EXPECT_EQ(side->text().code, 57);
  }
}

TEST_F(CornerFit, StrokeThicknessFromTheLineThickness) {
  const struct {
    const char* what;
    float points;
    bool bold;
    std::uint32_t stroke;
  } cases[] = {
      {"1.4 rounds to 1", 1.4f, false, 1},
      {"bold: 1.68 rounds to 2", 1.4f, true, 2},
      {"3", 3.0f, false, 3},
      {"below 1 is 1", 0.3f, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Spacing 3 is the line thickness. Bold text makes it 1.2 times as thick before rounding, so
    // 1.4 becomes 1.68 and then 2.
    eqn.set_spacing(3, cunit(cunit::pt, c.points));
    ceq* const side = fence(cvariable_ullcorner_behaviour, 5, 0, {0, 0, 10, 15}, {0, 2, 10, 14}, 10);
    {
      // The text is a copy, so the changed style has to be written back, and before fit_size,
      // which depends on it.
      mychar changed = side->text();
      changed.style = c.bold ? myfont::style_bold : 0;
      side->set_text(changed);
    }
    cvariable_ullcorner_behaviour.fit_size(eqn, side, slot);
    EXPECT_EQ(side->code, c.stroke);
  }
}

TEST_F(CornerFit, MissingPiecesChangeNothing) {
  ceq* const side = fence(cvariable_ulcorner_behaviour, 5, 2, {0, 0, 10, 15}, {0, 2, 10, 14}, 10);
  // A box unlike the default shows whether a call resets it as well as whether it resizes it.
  side->box = myrect(1, 2, 3, 4);
  cvariable_ulcorner_behaviour.fit_size(eqn, side, nullptr);
  cvariable_ulcorner_behaviour.fit_size(eqn, nullptr, slot);
  // The parent is cut only now, so that each of the three calls lacks just one piece.
  side->parent = nullptr;
  cvariable_ulcorner_behaviour.fit_size(eqn, side, slot);
  EXPECT_EQ(side->box, myrect(1, 2, 3, 4));
  EXPECT_EQ(side->code, 0u);
}

class CornerDraw : public testing::Test {
 protected:
  std::vector<std::string> drawn(const cvariable_corner& corner, std::uint32_t stroke, bool metafile) {
    stretchy_test::owned_tree node(corner.create());
    node->box = myrect(10, 20, 14, 50);
    node->code = stroke;
    platform::recording_canvas canvas;
    canvas.set_vector_mode(metafile);
    ceqn_draw painter;
    corner.draw(canvas, painter, eqn, node.get());
    return canvas.records();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
};

// A box 4 wide and 30 high: each arm along the side is 4 long, the side between stays open.
TEST_F(CornerDraw, ArmsInsetByHalfTheStroke) {
  // The inset is half the stroke, cut to a whole number, and the arms shrink with the box that
  // remains. Stroke 3 gives an inset of 1, so the corner sits at (11, 21) and both arms are 2
  // long, ending at (13, 21) and (11, 23). Stroke 1 has no inset, and the arms keep the full width
  // of 4.
  const struct {
    const char* what;
    const cvariable_corner& corner;
    std::uint32_t stroke;
    std::vector<std::string> records;
  } cases[] = {
      {"upper left, stroke 3: inset 1", cvariable_ulcorner_behaviour, 3, {"polyline solid/3/#000000 13,21 11,21 11,23"}},
      {"upper right, stroke 2: inset 1", cvariable_urcorner_behaviour, 2, {"polyline solid/2/#000000 11,21 13,21 13,23"}},
      {"lower left, a stored 0 is 1 wide", cvariable_llcorner_behaviour, 0,
       {"polyline solid/1/#000000 10,46 10,50 14,50"}},
      {"lower right", cvariable_lrcorner_behaviour, 1, {"polyline solid/1/#000000 10,50 14,50 14,46"}},
      {"both left: upper first", cvariable_ullcorner_behaviour, 1,
       {"polyline solid/1/#000000 14,20 10,20 10,24", "polyline solid/1/#000000 10,46 10,50 14,50"}},
      {"both right", cvariable_ulrcorner_behaviour, 1,
       {"polyline solid/1/#000000 10,20 14,20 14,24", "polyline solid/1/#000000 10,50 14,50 14,46"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawn(c.corner, c.stroke, false), c.records);
    // Corners are pen lines in metafiles too.
    EXPECT_EQ(drawn(c.corner, c.stroke, true), c.records);
  }
}

}  // namespace
