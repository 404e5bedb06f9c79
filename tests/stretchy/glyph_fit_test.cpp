#include "stretchy/glyph_fit.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/tree/ceqn.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy_test_support.h"

namespace {

using stretchy_test::glyph;
using stretchy_test::owned_tree;

// Symbols of the left square bracket: whole glyph 244 (variants at 33, 34, 35 of the whole-glyph
// face) and pieces 121, 120, 119 (82, 83, 84 of the piece face); 529 is the whole integral sign.
constexpr std::int32_t bracket = 244;
constexpr std::int32_t integral = 529;

// A left bracket node at 12 points and 100 %, whose variants have ink heights 10, 14 and 20
// and widths 10, 14 and 20.
class GlyphFit : public testing::Test {
 protected:
  GlyphFit() {
    for (const auto& [code, size] : {std::pair{33, 10}, {34, 14}, {35, 20}}) {
      services.fonts.set("ZUVivovuzaR", code, glyph(size, 0, size, size, size));
    }
  }

  ceq* sized(int width, int height) {
    node->box = myrect(0, 0, width, height);
    return node.get();
  }

  stretchy_test::installed_services services;
  ceqn eqn;
  owned_tree node{cvariable_lbracket_behaviour.create()};
};

TEST_F(GlyphFit, VariantServesUpToTheMiddleOfTheNextSize) {
  const struct {
    int wanted;
    std::int32_t variant;
  } cases[] = {{0, 0}, {11, 0}, {12, 1}, {16, 1}, {17, 2}, {100, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(glyph_variant_for_height(eqn, sized(1, c.wanted), bracket, 2), c.variant) << c.wanted;
    EXPECT_EQ(glyph_variant_for_width(eqn, sized(c.wanted, 1), bracket, 2), c.variant) << c.wanted;
  }
  EXPECT_EQ(glyph_variant_for_height(eqn, sized(1, 16), bracket, 0), 0);
  EXPECT_EQ(glyph_variant_for_height(eqn, nullptr, bracket, 2), 0);
}

TEST_F(GlyphFit, WholeGlyphServesBelowTheFontSizeAndUpToTheLimit) {
  const struct {
    const char* what;
    float vertical_limit;  // percent of the font size
    float integral_limit;
    std::int32_t whole;
    int height;
    bool whole_ok;
  } cases[] = {
      {"below the font size, whatever the limit", 0.0f, 0.0f, bracket, 11, true},
      {"the built-in 330 % stretches to just under 40", 330.0f, 0.0f, bracket, 39, true},
      {"and not further", 330.0f, 0.0f, bracket, 40, false},
      {"no limit: while the largest variant is taller", 0.0f, 0.0f, bracket, 19, true},
      {"no limit: pieces from the largest variant's height on", 0.0f, 0.0f, bracket, 20, false},
      {"the integral sign follows its own limit", 0.0f, 330.0f, integral, 39, true},
      {"and not the fences' limit", 330.0f, 0.0f, integral, 39, false},
  };
  services.fonts.set("ZUVivovuzaR", 0x65 + 2, glyph(9, 0, 9, 9, 9));
  for (const auto& c : cases) {
    eqn.set_spacing(67, cunit(cunit::percent, c.vertical_limit));
    eqn.set_spacing(69, cunit(cunit::percent, c.integral_limit));
    EXPECT_EQ(whole_glyph_height_ok(eqn, sized(1, c.height), c.whole, 2), c.whole_ok) << c.what;
  }
  EXPECT_FALSE(whole_glyph_height_ok(eqn, nullptr, bracket, 2));
}

TEST_F(GlyphFit, WholeGlyphServesHorizontallyBelowOneAndAHalfFontSizes) {
  eqn.set_spacing(68, cunit(cunit::percent, 0.0f));
  EXPECT_TRUE(whole_glyph_width_ok(eqn, sized(17, 1), bracket, 2));
  EXPECT_TRUE(whole_glyph_width_ok(eqn, sized(19, 1), bracket, 2));  // the largest variant is 20 wide
  EXPECT_FALSE(whole_glyph_width_ok(eqn, sized(20, 1), bracket, 2));
  eqn.set_spacing(68, cunit(cunit::percent, 250.0f));
  EXPECT_TRUE(whole_glyph_width_ok(eqn, sized(29, 1), bracket, 2));
  EXPECT_FALSE(whole_glyph_width_ok(eqn, sized(30, 1), bracket, 2));
}

// Pieces (fake engine at 12 pixels): ascent 10; top ink top 9, bottom ink bottom -2; the
// extension's ink 4 wide and 6 tall; ends' advance 8, bearing 1, ink 5 wide.
TEST_F(GlyphFit, PiecesFitWhenOneExtensionHasRoom) {
  services.fonts.set("VAVavururu2", 82, glyph(8, 1, 9, 5, 9));
  services.fonts.set("VAVavururu2", 83, glyph(8, 1, 6, 4, 6));
  services.fonts.set("VAVavururu2", 84, glyph(8, 1, 7, 5, 9));
  // room = H - 9 + (-2) - 10
  EXPECT_FALSE(pieces_fit_height3(eqn, sized(1, 26), 121, 120, 119));
  EXPECT_TRUE(pieces_fit_height3(eqn, sized(1, 27), 121, 120, 119));
  // a middle piece takes its ascent, and one extension must fit each half
  EXPECT_FALSE(pieces_fit_height4(eqn, sized(1, 42), 121, 121, 119, 120));
  EXPECT_TRUE(pieces_fit_height4(eqn, sized(1, 43), 121, 121, 119, 120));
  // room = W - (8 - 1) - (1 + 5)
  EXPECT_FALSE(pieces_fit_width3(eqn, sized(16, 1), 121, 120, 119));
  EXPECT_TRUE(pieces_fit_width3(eqn, sized(17, 1), 121, 120, 119));
  // and the middle's advance, one extension per half
  EXPECT_FALSE(pieces_fit_width4(eqn, sized(28, 1), 121, 121, 119, 120));
  EXPECT_TRUE(pieces_fit_width4(eqn, sized(29, 1), 121, 121, 119, 120));
  EXPECT_FALSE(pieces_fit_height3(eqn, nullptr, 121, 120, 119));
}

}  // namespace
