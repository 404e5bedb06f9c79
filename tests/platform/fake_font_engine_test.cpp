/*
 * Pins down the numbers that the fake font engine answers, since other tests build on them without
 * needing real fonts. Glyph metrics are checked at several sizes and styles, then the font
 * metrics, the codes that must fail, and the family list.
 */
#include "platform/fake_font_engine.h"

#include <gtest/gtest.h>

namespace {

struct glyph_case {
  const char* what;
  platform::font_description font;
  char32_t code;
  // In the order advance, origin x, origin y, box width, box height.
  platform::glyph_metrics expected;
};

bool same(const platform::glyph_metrics& a, const platform::glyph_metrics& b) {
  return a.advance == b.advance && a.origin_x == b.origin_x && a.origin_y == b.origin_y &&
         a.black_box_x == b.black_box_x && a.black_box_y == b.black_box_y;
}

TEST(FakeFontEngine, ScalesItsTableWithHalfUpRounding) {
  const platform::font_description em12{"Any", 12};
  const platform::font_description em20{"Any", 20};
  const platform::font_description bold20{"Any", 20, 0, true};
  // An average width of 20 is twice the natural 10 at this size, so horizontal values double and
  // vertical ones stay. The ink of 'M' becomes 35 wide and not 2 * 17 = 34, because the stretch is
  // applied before rounding.
  const platform::font_description wide20{"Any", 20, 20};
  const glyph_case cases[] = {
      {"listed row at 12", em12, 'M', {11, 0, 8, 10, 8}},
      {"listed row at 20", em20, 'M', {18, 0, 13, 17, 13}},
      {"descender", em20, 'y', {10, 0, 9, 10, 13}},
      {"default row", em20, 'Q', {10, 1, 14, 8, 14}},
      {"space has no ink", em20, ' ', {5, 0, 0, 1, 1}},
      {"bold widens advance and ink", bold20, 'M', {19, 0, 13, 18, 13}},
      {"stretched to twice the average width", wide20, 'M', {36, 0, 13, 35, 13}},
  };
  platform::fake_font_engine engine;
  for (const auto& c : cases) {
    const auto got = engine.glyph(c.font, c.code);
    ASSERT_TRUE(got) << c.what;
    EXPECT_TRUE(same(*got, c.expected)) << c.what << ": advance " << got->advance << " origin " << got->origin_x
                                        << "," << got->origin_y << " box " << got->black_box_x << "x"
                                        << got->black_box_y;
  }
}

TEST(FakeFontEngine, AnswersFixedFontMetricsAndFailsControlCodes) {
  platform::fake_font_engine engine;
  const auto metrics = engine.text_metrics({"Whatever", 20});
  ASSERT_TRUE(metrics);
  EXPECT_EQ(metrics->ascent, 16);
  EXPECT_EQ(metrics->descent, 4);
  EXPECT_EQ(metrics->height, 20);
  EXPECT_EQ(metrics->average_char_width, 10);
  EXPECT_EQ(engine.text_metrics({"Whatever", 0})->ascent, 10) << "em 0 is the default 12";
  EXPECT_FALSE(engine.glyph({"Whatever", 20}, 7));
  EXPECT_FALSE(engine.glyph({"Whatever", 20}, 0x263A));
  // The code is 0x14D, whose low byte is that of 'M'. A lookup that cut codes to a byte would
  // wrongly find the row.
  EXPECT_FALSE(engine.glyph({"Whatever", 20}, 0x100 + 'M')) << "a listed code's low byte above 255";
}

TEST(FakeFontEngine, ListsItsFamiliesSorted) {
  // The names are given unsorted and with a duplicate; the list must come back sorted with each
  // name once.
  platform::fake_font_engine engine({"Zeta", "Alpha", "Zeta"});
  EXPECT_EQ(engine.installed_font_families(), (std::vector<std::string>{"Alpha", "Zeta"}));
}

}  // namespace
