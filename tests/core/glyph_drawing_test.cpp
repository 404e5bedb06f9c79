/*
 * Draws single glyphs through a fake font engine into a canvas that records each draw as a line of
 * text, then compares those lines with expected ones. The fixture's target ties canvas, fonts and
 * quality 2 together, so the draw functions need no other state. Positions and sizes in the
 * records come from the fake engine's metrics, so changing those metrics changes the expected
 * numbers.
 */
#include "core/glyph_drawing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fake_font_engine.h"
#include "platform/recording_canvas.h"

namespace {

class GlyphDrawing : public testing::Test {
 protected:
  platform::recording_canvas canvas;
  platform::fake_font_engine fonts;
  glyph_target target{canvas, fonts, 2};
};

// The size loses its fraction, so 12.9 gives em 12 and 0.7 gives em 0. The 40-byte face name is
// cut to its first 31 bytes, ending in "Testin".
TEST_F(GlyphDrawing, TextUsesTheTruncatedSizeAndTheCutFaceName) {
  const std::string face = "Forty Byte Face Name For Testing The Cut";
  ASSERT_EQ(face.size(), 40u);
  draw_text(target, {face, 3, 12.9f}, 5, 30, 'A', {255, 0, 0});
  draw_text(target, {"Sym", 0, 0.7f}, 0, 0, 'b', {0, 0, 0});
  const std::vector<std::string> expected = {
      "glyph \"Forty Byte Face Name For Testin\" em=12 width=0 bold italic quality=2 code=65 at 5,30 #ff0000",
      "glyph \"Sym\" em=0 width=0 quality=2 code=98 at 0,0 #000000",
  };
  EXPECT_EQ(canvas.records(), expected);
}

// The two-byte code has its lead byte high and is converted through the given code page: 0xB0A1
// becomes 44032 (U+AC00) and 0x82A0 becomes 12354 (U+3042).
TEST_F(GlyphDrawing, DoubleByteCodesAreDrawnAsTheirCharacter) {
  draw_text_dbcs(target, {"Sym", 0, 12.0f}, 1, 2, 0xB0A1, platform::code_page::korean_949, {});
  draw_text_dbcs(target, {"Sym", 0, 12.0f}, 3, 4, 0x82A0, platform::code_page::japanese_932, {});
  const std::vector<std::string> expected = {
      "glyph \"Sym\" em=12 width=0 quality=2 code=44032 at 1,2 #000000",
      "glyph \"Sym\" em=12 width=0 quality=2 code=12354 at 3,4 #000000",
  };
  EXPECT_EQ(canvas.records(), expected);
}

TEST_F(GlyphDrawing, ScaledGlyphInkFillsTheRectangle) {
  // 'x' at 12 pixels stretched to a 20 x 30 rectangle: the first font (width 20) has ink 18 x 5,
  // so the second is 30 * 12 / 5 = 72 high and 20 * 20 / 18 = 22 wide; its ink origin (1, 32)
  // is moved onto the rectangle's top-left.
  draw_glyph_scaled(target, {"Sym", 0, 12.0f}, {10, 20, 30, 50}, 'x', {0, 0, 255});
  // From a first font as tall as the rectangle: ink 18 x 14, second font 64 high.
  draw_glyph_scaled_to_rect(target, {"Sym", 0, 12.0f}, {10, 20, 30, 50}, 'x', {0, 0, 255});
  // The second record follows the same rule: 30 * 30 / 14 gives 64 high, and its baseline 49 puts
  // the ink top 29 pixels higher, at 20.
  const std::vector<std::string> expected = {
      "glyph \"Sym\" em=72 width=22 quality=2 code=120 at 9,52 #0000ff",
      "glyph \"Sym\" em=64 width=22 quality=2 code=120 at 9,49 #0000ff",
  };
  EXPECT_EQ(canvas.records(), expected);
}

struct unscalable_case {
  const char* what;
  platform::rect area;
  std::uint8_t code;
};

TEST_F(GlyphDrawing, GlyphsWithoutMeasurableInkAreNotScaled) {
  const unscalable_case cases[] = {
      {"glyph without ink", {0, 0, 20, 20}, ' '},
      {"glyph that cannot be measured", {0, 0, 20, 20}, 7},
      {"empty rectangle", {10, 10, 10, 30}, 'x'},
      {"rectangle without height", {10, 30, 40, 30}, 'x'},
  };
  for (const auto& c : cases) {
    draw_glyph_scaled(target, {"Sym", 0, 12.0f}, c.area, c.code, {});
    draw_glyph_scaled_to_rect(target, {"Sym", 0, 12.0f}, c.area, c.code, {});
    // One check covers both scaling functions, since neither may leave a record; a zero ink or
    // rectangle side would give no usable scale.
    EXPECT_TRUE(canvas.records().empty()) << c.what;
    canvas.clear();
  }
}

}  // namespace
