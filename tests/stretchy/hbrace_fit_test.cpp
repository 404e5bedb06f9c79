#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::glyph;
using stretchy_test::owned_tree;

constexpr const char* whole_face = "ZUVivovuzaR";
constexpr const char* piece_face = "VAVavururu2";

// A template holding a slot and a wide symbol, at 12 points and 100 %: a whole glyph serves
// below 18 units (1.5 times the font size) and, with "Horizontal Fences" at 250 %, below 30.
class HbraceFit : public testing::Test {
 protected:
  HbraceFit() {
    // Whole glyphs: variants 20, 30, 40 (50, 60) units of ink wide.
    for (const char32_t first : {U'K', U'\'', U'[', U't', U'y'}) {
      for (int k = 0; k < 5; ++k) services.fonts.set(whole_face, first + k, glyph(22 + 10 * k, 0, 6, 20 + 10 * k, 4 + k));
    }
    services.fonts.set(whole_face, 96, glyph(22, 0, 3, 20, 8));  // under-parenthesis, variant 0
    for (int k = 1; k < 5; ++k) services.fonts.set(whole_face, 96 + k, glyph(22 + 10 * k, 0, 3, 20 + 10 * k, 8));
    // Over-brace pieces: ends 6 wide with ink from 2 below to 2 above the baseline, middle 8
    // advance with ink top 5, extension 4 wide.
    services.fonts.set(piece_face, 54, glyph(6, 0, 2, 6, 4));
    services.fonts.set(piece_face, 55, glyph(8, 0, 5, 8, 5));
    services.fonts.set(piece_face, 56, glyph(6, 0, 2, 6, 4));
    services.fonts.set(piece_face, 52, glyph(4, 0, 2, 4, 2));
    // Bracket pieces with an extension that never fits.
    services.fonts.set(piece_face, 69, glyph(6, 0, 3, 6, 3));
    services.fonts.set(piece_face, 70, glyph(6, 0, 3, 6, 3));
    services.fonts.set(piece_face, 66, glyph(1000, 0, 3, 1000, 3));
    // Parenthesis pieces: ends 6 wide and 5 tall, extension 4 wide.
    for (const char32_t end : {58, 60, 62, 63}) services.fonts.set(piece_face, end, glyph(6, 0, 4, 6, 5));
    services.fonts.set(piece_face, 59, glyph(4, 0, 4, 4, 2));
  }

  ceq* symbol(const cvariable_hbrace& symbol_class, int slot_width) {
    slot = ceq::create(kind_box, 0, 0).release();
    slot->box = myrect(0, 0, slot_width, 10);
    slot->extent = slot->box;
    ceq* const node = symbol_class.create().release();
    parent = stretchy_test::template_holding(slot, node);
    return node;
  }

  static const cinfo_stretch& stretch(const ceq* node) { return *ceq_info_as<cinfo_stretch>(node); }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree parent;
  ceq* slot = nullptr;
};

TEST_F(HbraceFit, ChoosesWholeGlyphVariantOrPiecesByWidth) {
  // A whole glyph is stretched to the box by whole font sizes: on the fake engine its ink can end
  // right of the box (ink_right); pieces keep to the box.
  const struct {
    const char* what;
    const cvariable_hbrace& symbol_class;
    int width;
    int flag;
    int variant;
    std::uint16_t text_code;
    int ink_right;
  } cases[] = {
      {"narrow brace", cvariable_overbrace_behaviour, 10, 1, 0, 75, 20},
      {"brace up to the middle of variants 0 and 1", cvariable_overbrace_behaviour, 24, 1, 0, 75, 24},
      {"brace past that middle", cvariable_overbrace_behaviour, 25, 1, 1, 76, 30},
      {"brace just below the limit", cvariable_overbrace_behaviour, 29, 1, 1, 76, 30},
      {"brace at the limit: pieces, left end in the record", cvariable_overbrace_behaviour, 30, 0, 0, 54, 30},
      {"wide brace", cvariable_overbrace_behaviour, 300, 0, 0, 54, 300},
      {"bracket whose extension never fits: widest whole glyph", cvariable_overbracket_behaviour, 300, 1, 2, 41, 300},
      {"over-parenthesis pieces", cvariable_overparen_behaviour, 30, 0, 0, 62, 30},
      {"under-parenthesis pieces keep the whole glyph in the record", cvariable_underparen_behaviour, 30, 0, 0, 96, 30},
      {"hat, narrow", cvariable_overhat_behaviour, 10, 1, 0, 121, 20},
      {"hat, very wide: widest variant", cvariable_overhat_behaviour, 300, 1, 4, 125, 300},
      {"tilde, between variants 2 and 3", cvariable_overtilde_behaviour, 46, 1, 3, 119, 50},
  };
  for (const auto& c : cases) {
    ceq* const node = symbol(c.symbol_class, c.width);
    c.symbol_class.fit_size(eqn, node, slot);
    EXPECT_EQ(node->box, myrect(0, 0, c.width, node->box.bottom)) << c.what;
    EXPECT_EQ(node->extent, myrect(0, 0, c.ink_right, node->box.bottom)) << c.what;
    EXPECT_EQ(stretch(node).flag, c.flag) << c.what;
    EXPECT_EQ(stretch(node).value, c.variant) << c.what;
    EXPECT_EQ(node->text().code, c.text_code) << c.what;
  }
}

TEST_F(HbraceFit, HeightAndBaselineFollowTheGlyph) {
  const struct {
    const char* what;
    const cvariable_hbrace& symbol_class;
    int width;
    int height;
    int baseline;
  } cases[] = {
      {"whole over-symbol: baseline at the bottom", cvariable_overbracket_behaviour, 20, 4, 4},
      {"whole under-symbol: baseline at the ink top", cvariable_underparen_behaviour, 20, 8, 3},
      {"pieced over-parenthesis: the left end", cvariable_overparen_behaviour, 30, 5, 5},
      {"pieced under-parenthesis: as tall as its whole glyph", cvariable_underparen_behaviour, 30, 8, 3},
      {"pieced over-brace: middle top to end bottom", cvariable_overbrace_behaviour, 30, 7, 5},
  };
  for (const auto& c : cases) {
    ceq* const node = symbol(c.symbol_class, c.width);
    c.symbol_class.fit_size(eqn, node, slot);
    EXPECT_EQ(node->box.height(), c.height) << c.what;
    EXPECT_EQ(node->baseline, c.baseline) << c.what;
  }
}

// Refitting a narrower slot goes back to a whole glyph: the variant never accumulates.
TEST_F(HbraceFit, RefitFollowsTheSlot) {
  ceq* const node = symbol(cvariable_overbrace_behaviour, 300);
  cvariable_overbrace_behaviour.fit_size(eqn, node, slot);
  ASSERT_EQ(stretch(node).flag, 0);
  slot->box.right = 25;
  cvariable_overbrace_behaviour.fit_size(eqn, node, slot);
  EXPECT_EQ(stretch(node).flag, 1);
  EXPECT_EQ(node->text().code, 76);
  cvariable_overbrace_behaviour.fit_size(eqn, node, slot);
  EXPECT_EQ(node->text().code, 76);
}

// The under-brace sizes its glyph in points; the others at the view size.
TEST_F(HbraceFit, UnderBraceMeasuresInPoints) {
  eqn.view_rate = 200;
  services.fonts.set(whole_face, 78, glyph(22, 0, 6, 20, 4));
  ceq* const under = symbol(cvariable_underbrace_behaviour, 20);
  cvariable_underbrace_behaviour.fit_size(eqn, under, slot);
  EXPECT_FLOAT_EQ(under->text().size(), 12.0f);
  ceq* const over = symbol(cvariable_overbrace_behaviour, 20);
  cvariable_overbrace_behaviour.fit_size(eqn, over, slot);
  EXPECT_FLOAT_EQ(over->text().size(), 24.0f);
}

TEST_F(HbraceFit, MissingOrForeignArgumentsChangeNothing) {
  ceq* const node = symbol(cvariable_overbrace_behaviour, 30);
  const myrect untouched(1, 2, 3, 4);
  node->box = untouched;
  cvariable_overbrace_behaviour.fit_size(eqn, node, nullptr);
  EXPECT_EQ(node->box, untouched) << "no slot";
  cvariable_underbrace_behaviour.fit_size(eqn, node, slot);
  EXPECT_EQ(node->box, untouched) << "another class's code";
  node->parent = nullptr;
  cvariable_overbrace_behaviour.fit_size(eqn, node, slot);
  EXPECT_EQ(node->box, untouched) << "no parent";
  node->parent = parent.get();
  node->kind = kind_char;
  cvariable_overbrace_behaviour.fit_size(eqn, node, slot);
  EXPECT_EQ(node->box, untouched) << "not a stretchy node";
  cvariable_overbrace_behaviour.fit_size(eqn, nullptr, slot);
}

}  // namespace
