/*
 * Builds tall and wide symbols from end pieces, an optional middle and a repeated extension, and
 * checks where each piece lands. The end pieces and middle are recorded first, then the extensions
 * gap by gap, so the expected lists depend on draw order as well as position. In each gap the
 * extension repeats by its size less the overlap, and a last copy is fitted against the next
 * piece, whatever distance remains. The metrics table below is the source of the expected
 * coordinates.
 */
#include "core/glyph_pieces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fake_font_engine.h"
#include "platform/recording_canvas.h"

namespace {

// Fake-engine pieces at 20 pixels (lsb, advance, glyph box top..bottom, ink width x height):
//   '(' 1, 7, -5..15, 4 x 20     '+' 1, 11, 0..10, 10 x 10     'b' 0, 10, 0..14, 9 x 14
//   '1' 2, 10, 0..14, 6 x 14     '-' 1, 7, 4..5, 5 x 1
const glyph_piece paren{"Sym", '('};
const glyph_piece plus{"Sym", '+'};
const glyph_piece letter_b{"Sym", 'b'};
const glyph_piece digit_1{"Sym", '1'};
const glyph_piece hyphen{"Sym", '-'};

// Builds a record as the canvas writes it. std::to_string takes the char as an int, so '(' appears
// as code=40, not as a character.
std::string glyph_at(char code, int x, int y, int em = 20) {
  return "glyph \"Sym\" em=" + std::to_string(em) + " width=0 quality=2 code=" + std::to_string(code) + " at " +
         std::to_string(x) + "," + std::to_string(y) + " #000000";
}

class GlyphPieces : public testing::Test {
 protected:
  platform::recording_canvas canvas;
  platform::fake_font_engine fonts;
  glyph_target target{canvas, fonts, 2};

  // Size 20 matches the metrics table above, so a test that changes it can't use those numbers.
  static piece_style style(float overlap) { return {false, 20.0f, {}, overlap}; }
};

struct vertical_case {
  const char* what;
  platform::rect box;
  float overlap;
  glyph_piece extension;
  std::vector<std::string> expected;
};

TEST_F(GlyphPieces, VerticalPiecesFillTheBoxFromBothEnds) {
  // In the first case '(' sits at 50 + 15 = 65 and 'b' at 120, with its ink top at 106. The first
  // extension is at 65 - 1 + 14 = 78, and further ones follow at steps of 14 - 1 = 13. The next
  // would be 117, past the last position 106 + 1 = 107, so the closing copy goes to 107 instead.
  const vertical_case cases[] = {
      {"overlap of one pixel at 100 %",
       {100, 50, 130, 120},
       1.0f,
       digit_1,
       {glyph_at('(', 100, 65), glyph_at('b', 100, 120), glyph_at('1', 100, 78), glyph_at('1', 100, 91),
        glyph_at('1', 100, 104), glyph_at('1', 100, 107)}},
      {"overlap of four pixels at 400 %",
       {100, 50, 130, 120},
       4.0f,
       digit_1,
       {glyph_at('(', 100, 65), glyph_at('b', 100, 120), glyph_at('1', 100, 75), glyph_at('1', 100, 85),
        glyph_at('1', 100, 95), glyph_at('1', 100, 105), glyph_at('1', 100, 110)}},
      {"box only as tall as the ends: one extension flush on the bottom piece",
       {100, 50, 130, 83},
       1.0f,
       digit_1,
       {glyph_at('(', 100, 65), glyph_at('b', 100, 83), glyph_at('1', 100, 70)}},
      {"box shorter than the ends: no repetition",
       {100, 50, 130, 60},
       1.0f,
       digit_1,
       {glyph_at('(', 100, 65), glyph_at('b', 100, 60), glyph_at('1', 100, 47)}},
      {"extension step not positive: one repetition, then the last piece",
       {100, 50, 130, 120},
       5.0f,
       hyphen,
       {glyph_at('(', 100, 65), glyph_at('b', 100, 120), glyph_at('-', 100, 65), glyph_at('-', 100, 115)}},
  };
  for (const auto& c : cases) {
    draw_vertical_pieces(target, style(c.overlap), c.box, paren, c.extension, letter_b);
    EXPECT_EQ(canvas.records(), c.expected) << c.what;
    canvas.clear();
  }
}

TEST_F(GlyphPieces, VerticalBraceCentresItsMiddleAndFillsBothGaps) {
  // The middle '+' is 10 high and is centred on y = 100, so its ink spans 95 to 105. The upper gap
  // therefore closes at 95 + 1 = 96, and the lower one starts at 105 - 1 + 14 = 118 and closes at
  // 136 + 1 = 137.
  draw_vertical_brace(target, style(1.0f), {100, 50, 130, 150}, paren, plus, letter_b, digit_1);
  const std::vector<std::string> expected = {
      glyph_at('(', 100, 65),  glyph_at('+', 100, 105), glyph_at('b', 100, 150),
      glyph_at('1', 100, 78),  glyph_at('1', 100, 91),  glyph_at('1', 100, 96),
      glyph_at('1', 100, 118), glyph_at('1', 100, 131), glyph_at('1', 100, 137),
  };
  EXPECT_EQ(canvas.records(), expected);
}

TEST_F(GlyphPieces, HorizontalPiecesFillTheBoxOnTheBaseline) {
  // The left bearing of 1 puts '(' at 99 so that its ink starts at 100; 'b' ends at 160 with 9
  // pixels of ink, hence 151. Hyphens start at 99 + 7 - 1 - 1 = 104 and advance by 7 - 1 - 1 = 5;
  // the last is one step before 'b', at 146.
  draw_horizontal_pieces(target, style(1.0f), {100, 50, 160, 80}, 20, paren, hyphen, letter_b);
  std::vector<std::string> expected = {glyph_at('(', 99, 70), glyph_at('b', 151, 70)};
  for (int x = 104; x <= 144; x += 5) {
    expected.push_back(glyph_at('-', x, 70));
  }
  expected.push_back(glyph_at('-', 146, 70));
  EXPECT_EQ(canvas.records(), expected);
}

TEST_F(GlyphPieces, HorizontalBraceCentresItsMiddleAndFillsBothGaps) {
  draw_horizontal_brace(target, style(1.0f), {100, 50, 200, 80}, 20, paren, plus, letter_b, hyphen);
  std::vector<std::string> expected = {glyph_at('(', 99, 70), glyph_at('b', 191, 70), glyph_at('+', 144, 70)};
  // The repetition stops before 139 because that is already the closing position, 144 - 5; a copy
  // landing exactly there is drawn once, not twice.
  for (int x = 104; x <= 134; x += 5) {
    expected.push_back(glyph_at('-', x, 70));
  }
  expected.push_back(glyph_at('-', 139, 70));
  for (int x = 153; x <= 183; x += 5) {
    expected.push_back(glyph_at('-', x, 70));
  }
  expected.push_back(glyph_at('-', 186, 70));
  EXPECT_EQ(canvas.records(), expected);
}

TEST_F(GlyphPieces, HorizontalStepThatDoesNotAdvanceEndsTheRepetition) {
  // The hyphen advances 7 - 1 - 6 = 0 pixels per step with an overlap of 6.
  draw_horizontal_pieces(target, style(6.0f), {100, 50, 160, 80}, 20, paren, hyphen, letter_b);
  // One repetition is drawn at 99 + 7 - 6 - 1 = 99, then the closing copy at 151 - 0 = 151.
  // Repeating until the gap was full would never end with a step of 0.
  const std::vector<std::string> expected = {glyph_at('(', 99, 70), glyph_at('b', 151, 70), glyph_at('-', 99, 70),
                                             glyph_at('-', 151, 70)};
  EXPECT_EQ(canvas.records(), expected);
}

TEST_F(GlyphPieces, NodeWithoutSizeKeepsSizeZero) {
  piece_style no_size = style(1.0f);
  no_size.size = -3.0f;
  draw_vertical_pieces(target, no_size, {0, 0, 10, 100}, paren, digit_1, letter_b);
  // Without this check the loop below would pass on an empty canvas.
  ASSERT_FALSE(canvas.records().empty());
  for (const std::string& record : canvas.records()) {
    EXPECT_NE(record.find(" em=0 "), std::string::npos) << record;
  }
}

}  // namespace
