/*
 * These tests check how mychar and myfont turn a face, size, style and zoom into font engine
 * requests, and how they turn the answers into metrics. The fixture installs a recording engine
 * that forwards to the fixed-metrics fake, so a test can compare exact numbers, read back the
 * requests, or make the engine refuse. Tests that read the requests clear the list first, because
 * it grows with each call. The last test uses no fixture and measures with whatever services are
 * in place by default.
 */
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/mychar.h"
#include "core/myfont.h"
#include "platform/app_state.h"
#include "platform/fake_font_engine.h"
#include "platform/services.h"

namespace {

// The fixed-metrics engine, recording what it is asked; it can refuse fonts or single glyphs.
class recording_engine final : public platform::font_engine {
 public:
  std::optional<platform::font_metrics> text_metrics(const platform::font_description& font) override {
    // The request is recorded before any refusal, so refused requests appear in the list as well.
    fonts.push_back(font);
    if (refuse_fonts) {
      return std::nullopt;
    }
    return fake_.text_metrics(font);
  }

  std::optional<platform::glyph_metrics> glyph(const platform::font_description& font, char32_t code) override {
    fonts.push_back(font);
    // A refused code fails only its own glyph; text metrics for the same font still succeed, which
    // lets a test fail the dash and its letter separately.
    if (refuse_fonts || refused_codes.contains(code)) {
      return std::nullopt;
    }
    return fake_.glyph(font, code);
  }

  std::vector<std::string> installed_font_families() override { return fake_.installed_font_families(); }

  bool refuse_fonts = false;
  std::set<char32_t> refused_codes;
  std::vector<platform::font_description> fonts;

 private:
  platform::fake_font_engine fake_;
};

// Installs the recording engine and a state of its own over the current services.
class CharMeasure : public testing::Test {
 protected:
  recording_engine engine;
  platform::app_state state;

 private:
  const platform::services& base_ = platform::current_services();
  // The override refers to engine and state, so both are declared above it and outlive it.
  platform::services_override installed_{platform::services{base_.app_profile, base_.prompter, base_.clock_source,
                                                            base_.folder_source, state, engine}};
};

// At an em of 20 pixels the fake engine answers ascent 16, descent 4, average width 10, and:
//   "-" advance 7, origin (1, 5), ink 5 x 1     "0" advance 10, origin (1, 14), ink 9 x 14
//   "n" advance 10, origin (0, 9), ink 9 x 9     "M" advance 18, origin (0, 13), ink 17 x 13
//   en dash (150) advance 10, ink 10 x 1 at 5    em dash (151) advance 20, ink 20 x 1 at 5
mychar char_of(const char* face, std::uint16_t code, float size = 20.0f) {
  // The character comes back unmeasured, so each test decides the zoom and whether measuring
  // should succeed.
  mychar c;
  c.face = face;
  c.set_size(size);
  c.code = code;
  return c;
}

struct measured_case {
  const char* face;
  std::uint16_t code;
  std::int32_t advance;
  std::int32_t bearing;
  // Edges are left, top, right, bottom, with heights counted up from the baseline. The "-" has its
  // origin at 5 and is 1 pixel high, so it spans 4 to 5, and its ink width of 5 is the right edge.
  myrect box;
};

TEST_F(CharMeasure, DashCodesTakeTheHeightOfTheirDashAndTheWidthOfTheirLetter) {
  // Code 301 shows the mix: advance 10, bearing 1 and right edge 9 come from "0", while 4 to 5
  // comes from "-". "QJ Not Ours" shows that sharing the first letters of an own font is not
  // enough to be treated as one.
  const measured_case cases[] = {
      {"Fake Serif", 'n', 10, 0, {0, 0, 9, 9}},
      {"Fake Serif", '-', 7, 1, {0, 4, 5, 5}},
      {"Fake Serif", 301, 10, 1, {0, 4, 9, 5}},   // "-" as wide as "0"
      {"Fake Serif", 464, 10, 0, {0, 4, 9, 5}},   // "-" as wide as "n"
      {"Fake Serif", 465, 18, 0, {0, 4, 17, 5}},  // "-" as wide as "M"
      {"VUd Aredid", 301, 10, 1, {0, 4, 9, 5}},
      {"VUd Aredid", 208, 10, 0, {0, 4, 9, 5}},   // an own math font: "-" as wide as "n"
      {"VUd Aredid", 209, 18, 0, {0, 4, 17, 5}},  // ... and as wide as "M"
      {"QJArrow", 208, 10, 0, {0, 4, 9, 5}},
      {"ZUVivovuzaR", 209, 18, 0, {0, 4, 17, 5}},
      {"Times New Roman", 208, 10, 0, {0, 4, 10, 5}},  // any other face: the en dash itself
      {"Times New Roman", 209, 20, 0, {0, 4, 20, 5}},  // ... and the em dash itself
      {"QJ Not Ours", 208, 10, 0, {0, 4, 10, 5}},
  };
  for (const auto& c : cases) {
    mychar measured = char_of(c.face, c.code);
    EXPECT_TRUE(measured.measure(100));
    EXPECT_EQ(measured.code, c.code) << "the code is kept";
    EXPECT_EQ(measured.advance, c.advance) << c.face << " " << c.code;
    EXPECT_EQ(measured.bearing, c.bearing) << c.face << " " << c.code;
    EXPECT_EQ(measured.glyph_box(), c.box) << c.face << " " << c.code;
    // Ascent and descent belong to the font's text metrics, so they are the same for every code
    // here.
    EXPECT_EQ(measured.ascent, 16) << c.face << " " << c.code;
    EXPECT_EQ(measured.descent, 4) << c.face << " " << c.code;
  }
}

TEST_F(CharMeasure, LetterThatCannotBeMeasuredLeavesTheDashAsItIs) {
  // With "0" refused, the dash keeps its own advance 7, bearing 1 and ink width 5, and measure
  // still succeeds.
  engine.refused_codes = {'0'};
  mychar zero_width = char_of("Fake Serif", 301);
  EXPECT_TRUE(zero_width.measure(100));
  EXPECT_EQ(zero_width.advance, 7);
  EXPECT_EQ(zero_width.bearing, 1);
  EXPECT_EQ(zero_width.glyph_box(), myrect(0, 4, 5, 5));

  // A dash that cannot be measured is average wide and text tall; the letter still gives the width.
  engine.refused_codes = {'-'};
  mychar n_width = char_of("Fake Serif", 464);
  EXPECT_TRUE(n_width.measure(100));
  EXPECT_EQ(n_width.advance, 10);
  EXPECT_EQ(n_width.bearing, 0);
  // The right edge 9 is the ink of "n"; the height 20 is the ascent 16 plus the descent 4,
  // standing in for the missing dash.
  EXPECT_EQ(n_width.glyph_box(), myrect(0, 0, 9, 20));
}

TEST_F(CharMeasure, FontThatCannotBeMadeChangesNothing) {
  engine.refuse_fonts = true;
  mychar earlier = char_of("Fake Serif", 'n');
  // These values differ from what a measurement would give, and 30 also differs from the 20-pixel
  // em height, so an overwrite or a fallback would show.
  earlier.ascent = 30;
  earlier.descent = 6;
  earlier.leading = 2.0f;
  earlier.advance = 11;
  earlier.bearing = 3;
  earlier.set_glyph_box(0, 1, 2, 3);
  // A false result means that no field was touched, so metrics from an earlier measurement stay
  // usable.
  EXPECT_FALSE(earlier.measure(100));
  EXPECT_EQ(earlier.ascent, 30);
  EXPECT_EQ(earlier.descent, 6);
  EXPECT_FLOAT_EQ(earlier.leading, 2.0f);
  EXPECT_EQ(earlier.advance, 11);
  EXPECT_EQ(earlier.bearing, 3);
  EXPECT_EQ(earlier.glyph_box(), myrect(0, 1, 2, 3));

  myfont font("Fake Serif", 0, 20.0f);
  font.ascent = 30;
  EXPECT_FALSE(font.measure(100));
  EXPECT_EQ(font.ascent, 30);
}

TEST_F(CharMeasure, FontNeverMeasuredKeepsAnAscentToDivideBy) {
  engine.refuse_fonts = true;
  mychar fresh = char_of("Fake Serif", 'n');
  // The ascent was never set, so the failed call fills it with the em height: 20 * 150 / 100 is
  // 30. An ascent that is already set is kept instead.
  EXPECT_FALSE(fresh.measure(150));
  EXPECT_EQ(fresh.ascent, 30) << "the em height at 20 points and 150 percent";

  // No size is given here, so there is no em height to compute and the default of 12 is used.
  myfont unsized;
  unsized.face = "Fake Serif";
  EXPECT_FALSE(unsized.measure(100));
  EXPECT_EQ(unsized.ascent, 12) << "the default em height";
}

TEST_F(CharMeasure, FontMetricsOfTheFontAlone) {
  myfont font("No Such Face", myfont::style_bold, 10.0f);
  // 10 points at 200 percent is an em of 20, the size for which the fake answers 16 and 4. The
  // unknown face and the bold style do not change these numbers.
  EXPECT_TRUE(font.measure(200));
  EXPECT_EQ(font.ascent, 16);
  EXPECT_EQ(font.descent, 4);
  EXPECT_FLOAT_EQ(font.leading, 0.0f);
}

TEST_F(CharMeasure, FontAskedForFollowsSizeZoomAndStyle) {
  struct font_case {
    float size;
    std::int32_t zoom;
    std::int32_t style;
    int em_pixels;
    bool bold;
    bool italic;
  };
  // The em is size * zoom / 100 with halves rounded up. 11 at 133 percent is 14.63 and gives 15;
  // 2.3 at 500 percent is 11.5 in single precision and gives 12.
  const font_case cases[] = {
      {12.0f, 100, 0, 12, false, false},
      {12.5f, 100, myfont::style_bold, 13, true, false},  // half a pixel rounds up
      {10.0f, 150, myfont::style_italic, 15, false, true},
      {11.0f, 133, myfont::style_bold | myfont::style_italic, 15, true, true},
      {0.7f, 500, 0, 4, false, false},  // 3.5 in single precision; 3.4999999 in double
      {2.3f, 500, 0, 12, false, false},
      {0.0f, 100, 0, 0, false, false},  // never sized: the engine's default height
  };
  for (const auto& c : cases) {
    myfont font("Fake Serif", c.style, c.size);
    mychar glyph = char_of("Fake Serif", 'x', c.size);
    glyph.style = c.style;
    // Clearing keeps requests of the previous case, which had other expectations, out of the loop
    // below.
    engine.fonts.clear();
    font.measure(c.zoom);
    glyph.measure(c.zoom);
    // Without this check an empty list would let the loop pass without testing anything.
    ASSERT_FALSE(engine.fonts.empty());
    // The list holds the requests of both the font and the character, so the two must arrive at
    // the same em height and style.
    for (const auto& asked : engine.fonts) {
      EXPECT_EQ(asked.em_pixels, c.em_pixels) << c.size << " at " << c.zoom;
      EXPECT_EQ(asked.bold, c.bold) << c.size << " at " << c.zoom;
      EXPECT_EQ(asked.italic, c.italic) << c.size << " at " << c.zoom;
      EXPECT_EQ(asked.average_width, 0);
    }
  }
}

TEST_F(CharMeasure, CharactersAskForTheAntiAliasingSettingAndFontsForTheDefault) {
  for (const int quality : {2, 3}) {
    // The setting goes into the state installed by the fixture, and its number must arrive
    // unchanged as the quality of the character's request.
    state.settings.anti_aliasing_off = quality;
    engine.fonts.clear();
    char_of("Fake Serif", 'x').measure(100);
    ASSERT_FALSE(engine.fonts.empty());
    EXPECT_EQ(engine.fonts.back().quality, quality);

    engine.fonts.clear();
    myfont("Fake Serif", 0, 12.0f).measure(100);
    ASSERT_FALSE(engine.fonts.empty());
    // The font's request carries quality 0 whatever the setting is.
    EXPECT_EQ(engine.fonts.back().quality, 0);
  }
}

TEST_F(CharMeasure, FaceNameIsCutToThirtyOneBytesAndPassedAsUtf8) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklm";
  ASSERT_EQ(forty.size(), 40u);
  struct face_case {
    std::string face;
    std::string asked;
  };
  // The cut counts Windows-1252 bytes and comes before the conversion. In the last case 32 bytes
  // are cut to 31, which leaves one accented letter; that letter becomes two bytes, so the name
  // asked for is 32 bytes long.
  const face_case cases[] = {
      {forty, forty.substr(0, 31)},
      {"Caf\xE9 Sans", "Caf\xC3\xA9 Sans"},  // Windows-1252 e acute
      {std::string(30, 'a') + "\xE9\xE9", std::string(30, 'a') + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    engine.fonts.clear();
    char_of(c.face.c_str(), 'x').measure(100);
    myfont(c.face.c_str(), 0, 12.0f).measure(100);
    ASSERT_FALSE(engine.fonts.empty());
    for (const auto& asked : engine.fonts) {
      EXPECT_EQ(asked.face, c.asked);
    }
  }
}

// This is a plain TEST, so no override is active. The numbers match those for code 301 in the
// table above, although the face is a different one.
TEST(CharMeasureDefaults, WithNothingInstalledTheFixedMetricsEngineMeasures) {
  mychar c = char_of("Any Face", 301);
  EXPECT_TRUE(c.measure(100));
  EXPECT_EQ(c.ascent, 16);
  EXPECT_EQ(c.advance, 10);
  EXPECT_EQ(c.glyph_box(), myrect(0, 4, 9, 5));
}

}  // namespace
