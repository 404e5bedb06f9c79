#include "platform/font_engine_measure.h"

#include <gtest/gtest.h>

#include "platform/fake_font_engine.h"

namespace {

// At em 20 the fake engine answers ascent 16, descent 4, average width 10.
const platform::font_description em20{"Fake Serif", 20};

TEST(MeasureChar, InkedGlyphTakesItsBearingAndBlackBox) {
  platform::fake_font_engine engine;
  const auto n = platform::measure_char(engine, em20, 'n');
  ASSERT_TRUE(n);
  EXPECT_EQ(n->advance, 10);
  EXPECT_EQ(n->bearing, 0);
  // Ink 9 wide and 9 tall, its top 9 above the baseline.
  EXPECT_EQ(n->glyph_box, (platform::char_glyph_box{0, 0, 9, 9}));

  const auto y = platform::measure_char(engine, em20, 'y');
  ASSERT_TRUE(y);
  // A descender: the ink's bottom lies below the baseline.
  EXPECT_EQ(y->glyph_box, (platform::char_glyph_box{0, -4, 10, 9}));
  EXPECT_EQ(y->metrics.ascent, 16);
}

TEST(MeasureChar, GlyphWithoutInkIsAverageWideAndAscentTall) {
  platform::fake_font_engine engine;
  const auto space = platform::measure_char(engine, em20, ' ');
  ASSERT_TRUE(space);
  EXPECT_EQ(space->advance, 5);
  EXPECT_EQ(space->bearing, 0);
  EXPECT_EQ(space->glyph_box, (platform::char_glyph_box{0, 0, 10, 16}));
}

TEST(MeasureChar, FailedGlyphIsAverageWideAndTextTall) {
  platform::fake_font_engine engine;
  const auto failed = platform::measure_char(engine, em20, 7);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->advance, 10);
  EXPECT_EQ(failed->bearing, 0);
  EXPECT_EQ(failed->glyph_box, (platform::char_glyph_box{0, 0, 10, 20}));
}

}  // namespace
