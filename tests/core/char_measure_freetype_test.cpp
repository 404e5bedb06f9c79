// Measuring on the real font engine, with the generated equation fonts registered.

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/mychar.h"
#include "core/myfont.h"
#include "platform/app_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/services.h"

namespace {

// One engine, built from the font directory, serves the whole suite, while each test gets its own
// app_state. Every test therefore measures real glyphs without loading the engine again, and
// settings changed in one test do not reach the next.
class CharMeasureFreetype : public testing::Test {
 protected:
  // The engine has to exist before the first fixture object is built, because installed_
  // dereferences engine_ in its initializer.
  static void SetUpTestSuite() { engine_ = std::make_unique<platform::freetype_font_engine>(VELMORANT_FONT_DIR); }
  static void TearDownTestSuite() { engine_.reset(); }

  // A failed measure is reported but does not stop the test, so the caller still gets the
  // character back and its own checks run too.
  static mychar measured(const std::string& face, std::uint16_t code, float size = 24.0f) {
    mychar c;
    c.face = face.c_str();
    c.set_size(size);
    c.code = code;
    EXPECT_TRUE(c.measure(100)) << face << " " << code;
    return c;
  }

  platform::app_state state;

 private:
  static inline std::unique_ptr<platform::freetype_font_engine> engine_;
  const platform::services& base_ = platform::current_services();
  // Only the state and the font engine are replaced; the rest comes from the services current at
  // construction. It is declared last, so it is built after base_ and state and destroyed before
  // them.
  platform::services_override installed_{platform::services{base_.app_profile, base_.prompter, base_.clock_source,
                                                            base_.folder_source, state, *engine_}};
};

// The dash's own height, the letter's advance, bearing and ink width.
void expect_dash_with_width_of(const mychar& dash, const mychar& hyphen, const mychar& letter) {
  EXPECT_EQ(dash.advance, letter.advance);
  EXPECT_EQ(dash.bearing, letter.bearing);
  // The box starts at 0; its right edge is the letter's ink width and its vertical edges are the
  // hyphen's.
  EXPECT_EQ(dash.glyph_box(), myrect(0, hyphen.glyph_box().top, letter.glyph_box().right, hyphen.glyph_box().bottom));
  EXPECT_EQ(dash.ascent, hyphen.ascent);
  EXPECT_EQ(dash.descent, hyphen.descent);
}

TEST_F(CharMeasureFreetype, Code301IsAHyphenAsWideAsTheDigitZero) {
  for (const std::string face : {"VUZezazarIve", "Times New Roman", "Arial"}) {
    SCOPED_TRACE(face);
    const mychar dash = measured(face, 301);
    const mychar hyphen = measured(face, '-');
    const mychar zero = measured(face, '0');
    EXPECT_EQ(dash.code, 301);
    // With equal ink widths, a plain hyphen would pass the box check without having taken the
    // width of the zero.
    ASSERT_NE(zero.glyph_box().right, hyphen.glyph_box().right) << "the test needs inks of different widths";
    expect_dash_with_width_of(dash, hyphen, zero);
  }
}

TEST_F(CharMeasureFreetype, Code208IsAHyphenInOwnFontsAndTheEnDashElsewhere) {
  const mychar own = measured("VUd Aredid", 208);
  EXPECT_EQ(own.code, 208);
  expect_dash_with_width_of(own, measured("VUd Aredid", '-'), measured("VUd Aredid", 'n'));

  const mychar text = measured("Times New Roman", 208);
  const mychar en_dash = measured("Times New Roman", 150);
  EXPECT_EQ(text.code, 208);
  EXPECT_EQ(text.advance, en_dash.advance);
  EXPECT_EQ(text.bearing, en_dash.bearing);
  EXPECT_EQ(text.glyph_box(), en_dash.glyph_box());
  // This guards the comparison above: if both codes fell back to the hyphen, they would still
  // equal each other.
  EXPECT_NE(text.advance, measured("Times New Roman", '-').advance) << "not the hyphen";

  const mychar em_width = measured("QJArrow", 209);
  EXPECT_EQ(em_width.advance, measured("QJArrow", 'M').advance);
  EXPECT_EQ(measured("Times New Roman", 209).advance, measured("Times New Roman", 151).advance);
}

TEST_F(CharMeasureFreetype, FortyByteFaceIsMeasuredByItsFirstThirtyOneBytes) {
  // fontconfig ignores blanks in family names: the first 31 bytes name the face, all 40 name none.
  const std::string family = "Liberation Mono";
  // 15 letters and 16 blanks make exactly 31 bytes, so the cut falls just before "Condensed".
  const std::string face = family + std::string(16, ' ') + "Condensed";
  ASSERT_EQ(face.size(), 40u);
  const mychar cut_i = measured(face, 'i', 30.0f);
  const mychar cut_m = measured(face, 'M', 30.0f);
  // Equal advances for a narrow and a wide letter show that no proportional fallback face was
  // chosen.
  EXPECT_EQ(cut_i.advance, cut_m.advance) << "monospaced";
  EXPECT_EQ(cut_i.advance, measured(family, 'i', 30.0f).advance);
  EXPECT_EQ(cut_i.ascent, measured(family, 'i', 30.0f).ascent);
}

TEST_F(CharMeasureFreetype, UnknownFaceStillHasAnAscent) {
  myfont font("No Such Face Anywhere", 0, 12.0f);
  EXPECT_TRUE(font.measure(100));
  EXPECT_GT(font.ascent, 0);
  // Only the ascent must be positive; a descent of zero is accepted.
  EXPECT_GE(font.descent, 0);
  const mychar x = measured("No Such Face Anywhere", 'x', 12.0f);
  EXPECT_GT(x.ascent, 0);
  EXPECT_GT(x.advance, 0);
}

TEST_F(CharMeasureFreetype, FontMetricsAtAZoom) {
  // 12 points at 133 percent is a 16-pixel em: the Windows metrics of the serif face stand in for it.
  myfont font("Times New Roman", 0, 12.0f);
  // 12 * 133 / 100 is 15.96, which rounds to 16.
  EXPECT_TRUE(font.measure(133));
  EXPECT_EQ(font.ascent, 15);
  EXPECT_EQ(font.descent, 4);
  EXPECT_FLOAT_EQ(font.leading, 1.0f);
}

TEST_F(CharMeasureFreetype, BlankGlyphIsAverageWideAndAscentTall) {
  const mychar space = measured("Times New Roman", ' ');
  const mychar x = measured("Times New Roman", 'x');
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(space.bearing, 0);
  EXPECT_EQ(space.glyph_box().top, 0);
  EXPECT_EQ(space.glyph_box().bottom, space.ascent);
  EXPECT_GT(space.glyph_box().right, 0);
  // Box heights are counted upwards from the baseline, so top is the lower edge of the ink and
  // bottom the upper one.
  EXPECT_EQ(x.glyph_box().top, 0) << "x sits on the baseline";
  EXPECT_GT(x.glyph_box().bottom, 0);
}

}  // namespace
