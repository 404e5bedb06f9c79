#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>

#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::glyph;
using stretchy_test::owned_tree;

// A fence template holding a slot and one side, at 12 points and 100 %: with the built-in
// settings the font size t is 12, the increment 3, the overhang 0 and the displacement 15 %,
// so the em box's middle stands 4.2 above the baseline.
class FenceFit : public testing::Test {
 protected:
  FenceFit() {
    // Left bracket variants: ink heights 10, 14, 20 and widths 4, 6, 8.
    services.fonts.set("ZUVivovuzaR", 33, glyph(5, 0, 10, 4, 10));
    services.fonts.set("ZUVivovuzaR", 34, glyph(7, 0, 14, 6, 14));
    services.fonts.set("ZUVivovuzaR", 35, glyph(9, 0, 20, 8, 20));
    // Left floor, variant 0: ink 9 wide.
    services.fonts.set("ZUVivovuzaR", 51, glyph(10, 0, 9, 9, 9));
    // Parenthesis pieces: left top 6 wide, right bottom 7 wide.
    services.fonts.set("VAVavururu2", 74, glyph(8, 1, 8, 6, 8));
    services.fonts.set("VAVavururu2", 80, glyph(9, 1, 8, 7, 8));
    // Brace tops and middles; the right brace's extension (98) is 6 wide.
    services.fonts.set("VAVavururu2", 90, glyph(10, 2, 9, 8, 9));
    services.fonts.set("VAVavururu2", 91, glyph(8, 3, 5, 7, 10));
    services.fonts.set("VAVavururu2", 95, glyph(10, 1, 9, 8, 9));
    services.fonts.set("VAVavururu2", 96, glyph(8, 1, 5, 7, 10));
    // An open-bracket extension too tall to fit anywhere.
    services.fonts.set("VAVavururu2", 113, glyph(8, 1, 100, 5, 100));
  }

  // A template with the alignment mode and height level, its slot and a side of the class.
  ceq* fence(const cvariable_fence& side_class, std::int32_t mode, std::int32_t level, const myrect& slot_box,
             const myrect& slot_extent, std::int32_t slot_baseline) {
    slot = ceq::create(kind_box, 0, 0).release();
    slot->box = slot_box;
    slot->extent = slot_extent;
    slot->baseline = slot_baseline;
    ceq* const side = side_class.create().release();
    parent = stretchy_test::template_holding(slot, side);
    auto align = std::make_unique<cinfo_align>();
    align->first = mode;
    align->third = level;
    parent->set_info(std::move(align));
    return side;
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent;
  ceq* slot = nullptr;
};

struct fit_case {
  const char* what;
  const cvariable_fence& side;
  std::int32_t mode;
  std::int32_t level;
  myrect slot_box;
  myrect slot_extent;
  int height;
  int baseline;
  int slot_baseline;  // the slot's baseline afterwards; it starts at 10
  int flag;           // 1 whole glyph, 0 pieces
  int variant;
  int width;
};

const myrect box15{0, 0, 10, 15};
const myrect ink12{0, 2, 10, 14};
const myrect box20{0, 0, 10, 20};
const myrect ink16{0, 0, 10, 16};
const myrect ink17{0, 0, 10, 17};

TEST_F(FenceFit, SidesTakeHeightBaselineAndRendering) {
  const fit_case cases[] = {
      {"fixed height: a parenthesis centres on the em box", cvariable_lparen_behaviour, 5, 4, box15, ink12, 24, 16, 10,
       1, 4, 5},
      {"fixed height: right parenthesis", cvariable_rparen_behaviour, 5, 4, box15, ink12, 24, 16, 10, 1, 4, 5},
      {"fixed height: other classes stand on the baseline", cvariable_lbracket_behaviour, 5, 4, box15, ink12, 24, 20,
       10, 1, 2, 8},
      {"fixed height: brace", cvariable_lbrace_behaviour, 5, 4, box15, ink12, 24, 20, 10, 1, 2, 5},
      {"fixed height: unknown side", cvariable_unknown_behaviour, 5, 4, box15, ink12, 24, 20, 10, 1, 2, 5},
      {"a height below the middle of sizes 0 and 1 takes variant 0", cvariable_lbracket_behaviour, 5, -1, box15, ink12,
       10, 7, 10, 1, 0, 4},
      {"from that middle on variant 1", cvariable_lbracket_behaviour, 5, 0, box15, ink12, 12, 10, 10, 1, 1, 6},
      {"semi-fixed: the left parenthesis rounds its centring down", cvariable_lparen_behaviour, 3, 0, box15, ink12, 12,
       8, 10, 1, 4, 5},
      {"semi-fixed: the right parenthesis halves in whole units", cvariable_rparen_behaviour, 3, 0, box15, ink12, 12, 9,
       10, 1, 4, 5},
      {"semi-fixed: a bracket as the right parenthesis", cvariable_lbracket_behaviour, 3, 0, box15, ink12, 12, 9, 10, 1,
       1, 6},
      {"semi-fixed: ink 1.33 increments over the font size adds one", cvariable_lbracket_behaviour, 3, 0, box20, ink16,
       15, 8, 10, 1, 1, 6},
      {"semi-fixed on the axis: 1.67 increments add two", cvariable_lbracket_behaviour, 4, 0, box20, ink17, 18, 11, 14,
       1, 2, 8},
      {"balanced: the slot's box", cvariable_lbracket_behaviour, 0, 0, box15, ink12, 15, 11, 10, 1, 1, 6},
      {"adjusted on the baseline: the slot's ink and the level", cvariable_lbracket_behaviour, 1, 2, box15, ink12, 20,
       13, 10, 1, 2, 8},
      {"adjusted on the centre: the slot is centred too", cvariable_lbracket_behaviour, 2, 0, box15, ink12, 14, 11, 11,
       1, 1, 6},
      {"a mode outside 0-5 is laid out as the default mode", cvariable_lbracket_behaviour, 6, 0, box15, ink12, 14, 11,
       11, 1, 1, 6},
      {"past the stretch limit: pieces, as wide as the bottom piece", cvariable_lbracket_behaviour, 5, 20, box15, ink12,
       72, 61, 10, 0, 0, 5},
      {"pieced floor: as wide as the whole glyph", cvariable_lfloor_behaviour, 5, 20, box15, ink12, 72, 61, 10, 0, 0,
       9},
      {"pieced left parenthesis: as wide as its top piece", cvariable_lparen_behaviour, 5, 20, box15, ink12, 72, 40, 10,
       0, 0, 6},
      {"pieced right parenthesis: as wide as its bottom piece", cvariable_rparen_behaviour, 5, 20, box15, ink12, 72, 40,
       10, 0, 0, 7},
      {"pieced left brace: top ink and bearings", cvariable_lbrace_behaviour, 5, 20, box15, ink12, 72, 61, 10, 0, 0, 7},
      {"pieced right brace: top and middle less the extension", cvariable_rbrace_behaviour, 5, 20, box15, ink12, 72, 61,
       10, 0, 0, 9},
      {"pieces that do not fit leave the whole glyph stretched", cvariable_lopenbracket_behaviour, 5, 20, box15, ink12,
       72, 61, 10, 1, 2, 5},
  };
  for (const fit_case& c : cases) {
    ceq* const side = fence(c.side, c.mode, c.level, c.slot_box, c.slot_extent, 10);
    // A second layout must give the same result as the first.
    for (int pass = 0; pass < 2; ++pass) c.side.fit_size(eqn, side, slot);
    EXPECT_EQ(side->box, myrect(0, 0, c.width, c.height)) << c.what;
    EXPECT_EQ(side->extent, side->box) << c.what;
    EXPECT_EQ(side->baseline, c.baseline) << c.what;
    EXPECT_EQ(slot->baseline, c.slot_baseline) << c.what;
    const auto* const stretch = ceq_info_as<cinfo_stretch>(side);
    ASSERT_NE(stretch, nullptr) << c.what;
    EXPECT_EQ(stretch->flag, c.flag) << c.what;
    EXPECT_EQ(stretch->value, c.variant) << c.what;
    // A pieced brace keeps its top piece in its text record; every other side its whole glyph.
    const bool pieced_brace = c.flag == 0 && (c.side.code() == 7 || c.side.code() == 8);
    EXPECT_EQ(side->text().face.view(), pieced_brace ? "VAVavururu2" : "ZUVivovuzaR") << c.what;
  }
}

TEST_F(FenceFit, NegativeOverhangKeepsTwoPointsAroundAnEmptySlot) {
  eqn.set_spacing(0, cunit(cunit::percent, -50.0f));
  for (const std::uint32_t rate : {100u, 400u}) {
    eqn.view_rate = rate;
    ceq* const side = fence(cvariable_lbracket_behaviour, 1, 0, {}, {}, 0);
    cvariable_lbracket_behaviour.fit_size(eqn, side, slot);
    EXPECT_EQ(side->box.height(), static_cast<int>(2 * rate / 100)) << rate;
  }
}

// Height levels come from files as any integer: the extreme ones give the largest or the least
// side without overflowing.
TEST_F(FenceFit, ExtremeLevelsStayInRange) {
  for (const std::int32_t mode : {0, 1, 3, 5}) {
    ceq* const side = fence(cvariable_lbracket_behaviour, mode, INT32_MAX, box15, ink12, 10);
    cvariable_lbracket_behaviour.fit_size(eqn, side, slot);
    EXPECT_EQ(side->box.bottom, INT32_MAX) << mode;
    ceq* const low = fence(cvariable_lbracket_behaviour, mode, INT32_MIN, box15, ink12, 10);
    cvariable_lbracket_behaviour.fit_size(eqn, low, slot);
    EXPECT_EQ(low->box.bottom, 2) << mode;
  }
}

TEST_F(FenceFit, MissingPiecesChangeNothing) {
  ceq* const side = fence(cvariable_lparen_behaviour, 5, 0, box15, ink12, 10);
  side->box = myrect(1, 2, 3, 4);
  cvariable_lparen_behaviour.fit_size(eqn, side, nullptr);
  cvariable_lparen_behaviour.fit_size(eqn, nullptr, slot);
  side->parent = nullptr;
  cvariable_lparen_behaviour.fit_size(eqn, side, slot);
  side->parent = parent.get();
  EXPECT_EQ(side->box, myrect(1, 2, 3, 4));
}

}  // namespace
