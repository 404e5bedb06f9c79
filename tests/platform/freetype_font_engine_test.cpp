/*
 * Runs the real font engine against installed fonts and checks what it measures and which font
 * file it picks for a character. Expected values are mostly relations between two answers, such as
 * bold against regular or an alias against its target, so they do not hang on the exact version of
 * a font. Most measuring tests share one engine, while the folder and linking tests build their
 * own. Character lookup is followed from the asked face through linked faces to other installed
 * faces, and at last to the missing-glyph box.
 */
#include "platform/freetype_font_engine.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

namespace {

// Fonts Debian installs with fonts-dejavu and fonts-liberation.
constexpr const char* serif = "Liberation Serif";
// Its equal advances let a test tell whether this face or a proportional fallback was used.
constexpr const char* mono = "Liberation Mono";
// Has neither a bold nor an italic file, so asking for those styles forces the engine to
// synthesise them.
constexpr const char* regular_only = "DejaVu Math TeX Gyre";

// Tests on this fixture share one engine and whatever it has already loaded, so they must not rely
// on being the first to ask for a face or size. A test that needs an untouched engine makes its
// own.
class FreetypeFontEngine : public testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = std::make_unique<platform::freetype_font_engine>(); }
  static void TearDownTestSuite() { engine_.reset(); }

  static platform::freetype_font_engine& engine() { return *engine_; }

  static platform::glyph_metrics glyph(const platform::font_description& font, char32_t code) {
    // A missing answer is recorded as a failure, and zero metrics are returned so that the calling
    // test can go on without dereferencing nothing.
    const auto answer = engine().glyph(font, code);
    EXPECT_TRUE(answer) << font.face << " code " << static_cast<unsigned>(code);
    return answer.value_or(platform::glyph_metrics{});
  }

 private:
  static inline std::unique_ptr<platform::freetype_font_engine> engine_;
};

TEST_F(FreetypeFontEngine, MeasuresWindowsMetricsInWholePixels) {
  // The metrics of the face that "Times New Roman" stands for at 16 pixels: ascent 15, descent 4.
  const auto metrics = engine().text_metrics({serif, 16});
  ASSERT_TRUE(metrics);
  EXPECT_EQ(metrics->ascent, 15);
  EXPECT_EQ(metrics->descent, 4);
  EXPECT_EQ(metrics->height, 19);
  EXPECT_FLOAT_EQ(metrics->external_leading, 1.0f);

  // The alias must lead to the same metrics as the face it stands for.
  const auto aliased = engine().text_metrics({"Times New Roman", 16});
  ASSERT_TRUE(aliased);
  EXPECT_EQ(aliased->ascent, metrics->ascent);
  EXPECT_EQ(aliased->descent, metrics->descent);
}

TEST_F(FreetypeFontEngine, UnknownFaceFallsBackWithAscent) {
  const platform::font_description unknown{"No Such Face At All", 12};
  const auto metrics = engine().text_metrics(unknown);
  ASSERT_TRUE(metrics);
  // A positive ascent shows that a real face was measured, although the name matches no font.
  EXPECT_GT(metrics->ascent, 0);
  EXPECT_GT(glyph(unknown, 'x').advance, 0);
}

TEST_F(FreetypeFontEngine, HeightZeroIsTheDefaultSize) {
  const auto zero = engine().text_metrics({serif, 0});
  const auto twelve = engine().text_metrics({serif, platform::default_em_pixels});
  ASSERT_TRUE(zero && twelve);
  EXPECT_EQ(zero->ascent, twelve->ascent);
  EXPECT_EQ(glyph({serif, 0}, 'M').advance, glyph({serif, 12}, 'M').advance);
}

TEST_F(FreetypeFontEngine, FortyByteFaceNameIsMeasuredByItsFirstThirtyOneBytes) {
  // fontconfig ignores blanks in family names, so the cut name still names the monospaced face,
  // while the whole name names nothing and would fall back to a proportional face.
  const std::string name = std::string(mono) + std::string(16, ' ') + "Condensed";
  // The monospaced name has 15 bytes and the blanks 16, so the cut at 31 falls exactly before
  // "Condensed".
  ASSERT_EQ(name.size(), 40u);
  const platform::font_description cut{name, 40};
  const platform::font_description plain{mono, 40};
  EXPECT_EQ(glyph(cut, 'i').advance, glyph(plain, 'i').advance);
  // In a proportional face 'i' would be narrower than 'M', so equal advances prove that the cut
  // name found the monospaced face.
  EXPECT_EQ(glyph(cut, 'i').advance, glyph(cut, 'M').advance) << "monospaced";
}

TEST_F(FreetypeFontEngine, GlyphBoxIsInkInWholePixels) {
  const platform::font_description font{serif, 48};
  const auto x = glyph(font, 'x');
  const auto p = glyph(font, 'p');
  EXPECT_GT(x.black_box_x, 10);
  EXPECT_GT(x.black_box_y, 10);
  // Ink may run past the advance by one pixel at most, which leaves room for rounding outwards to
  // whole pixels.
  EXPECT_GE(x.advance, x.origin_x + x.black_box_x - 1);
  // origin_y is the ink's top above the baseline, so taking the box height off gives its bottom; a
  // negative result lies below the baseline.
  EXPECT_LT(p.origin_y - p.black_box_y, 0) << "a descender reaches below the baseline";

  const auto space = glyph(font, ' ');
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(space.origin_x, 0);
  EXPECT_EQ(space.origin_y, 0);
  // A glyph without ink reports a box of 1 by 1, not 0 by 0, so an empty box cannot be used to
  // recognise a blank.
  EXPECT_EQ(space.black_box_x, 1);
  EXPECT_EQ(space.black_box_y, 1);
}

TEST_F(FreetypeFontEngine, WindowsCodesOfTheC1RangeReachTheirCharacters) {
  const platform::font_description font{serif, 48};
  const auto en_dash = glyph(font, 0x2013);
  // 150 is 0x96, which Windows-1252 assigns to the en dash U+2013.
  const auto code_150 = glyph(font, 150);
  EXPECT_EQ(code_150.advance, en_dash.advance);
  EXPECT_EQ(code_150.black_box_x, en_dash.black_box_x);
  // The hyphen has a different width, so this shows that the box really is the dash's and not that
  // of some similar character.
  EXPECT_NE(code_150.black_box_x, glyph(font, '-').black_box_x);
}

TEST_F(FreetypeFontEngine, StylesTheFaceLacksAreSynthesised) {
  const platform::font_description regular{regular_only, 48};
  platform::font_description bold = regular;
  bold.bold = true;
  platform::font_description italic = regular;
  italic.italic = true;

  const auto plain_source = engine().locate_glyph(regular, 'I');
  const auto bold_source = engine().locate_glyph(bold, 'I');
  const auto italic_source = engine().locate_glyph(italic, 'I');
  ASSERT_TRUE(plain_source && bold_source && italic_source);
  // Bold comes from the same file as regular; only the flag tells the drawing code to thicken the
  // outline.
  EXPECT_EQ(bold_source->file, plain_source->file);
  EXPECT_TRUE(bold_source->synthetic_bold);
  EXPECT_FALSE(bold_source->synthetic_oblique);
  EXPECT_TRUE(italic_source->synthetic_oblique);
  EXPECT_FALSE(plain_source->synthetic_bold || plain_source->synthetic_oblique);

  const auto plain_i = glyph(regular, 'I');
  const auto bold_i = glyph(bold, 'I');
  const auto italic_i = glyph(italic, 'I');
  EXPECT_GT(bold_i.advance, plain_i.advance);
  EXPECT_GT(bold_i.black_box_x, plain_i.black_box_x);
  // The slant moves the top of a 35-pixel stem about 7 pixels to the right.
  EXPECT_GE(italic_i.black_box_x, plain_i.black_box_x + plain_i.black_box_y / 6);
  // Slanting shifts the ink but leaves the advance alone, whereas synthetic bold widens both.
  EXPECT_EQ(italic_i.advance, plain_i.advance);
}

TEST_F(FreetypeFontEngine, StylesTheFaceHasComeFromTheirOwnFiles) {
  const auto bold = engine().locate_glyph({serif, 20, 0, true}, 'a');
  const auto italic = engine().locate_glyph({serif, 20, 0, false, true}, 'a');
  ASSERT_TRUE(bold && italic);
  // The style is recognised by the file name, which relies on the font's files carrying "Bold" and
  // "Italic" in their names.
  EXPECT_NE(bold->file.find("Bold"), std::string::npos);
  EXPECT_FALSE(bold->synthetic_bold);
  EXPECT_NE(italic->file.find("Italic"), std::string::npos);
  EXPECT_FALSE(italic->synthetic_oblique);
}

TEST_F(FreetypeFontEngine, AverageWidthStretchesHorizontally) {
  const platform::font_description natural{serif, 40};
  // The stretch is the asked average width divided by the natural one, so asking for twice the
  // measured average should double horizontal sizes only.
  const int average = engine().text_metrics(natural)->average_char_width;
  platform::font_description wide = natural;
  wide.average_width = 2 * average;
  const auto plain_h = glyph(natural, 'H');
  const auto wide_h = glyph(wide, 'H');
  // Both widths are rounded to whole pixels, and doubling the plain one doubles its rounding error
  // too, hence the slack of 2.
  EXPECT_NEAR(wide_h.black_box_x, 2 * plain_h.black_box_x, 2);
  EXPECT_EQ(wide_h.black_box_y, plain_h.black_box_y);
  EXPECT_EQ(engine().text_metrics(wide)->average_char_width, 2 * average);
}

TEST_F(FreetypeFontEngine, SizesSharingAFaceDoNotDisturbEachOther) {
  // Both sizes use one FreeType face; a glyph first measured after the other size was set must
  // still be measured at its own size.
  const platform::font_description small{serif, 30};
  const platform::font_description large{serif, 60};
  // The order matters: the small size is used first, then the large one changes the shared face,
  // and only then is 'h' measured small. 'h' is a new letter here, so its answer cannot simply
  // repeat an earlier measurement made in this test.
  glyph(small, 'g');
  glyph(large, 'g');
  const auto small_h = glyph(small, 'h');
  // A new engine has not seen the large size, so its answer serves as the undisturbed reference.
  platform::freetype_font_engine fresh;
  const auto fresh_h = fresh.glyph(small, 'h');
  ASSERT_TRUE(fresh_h);
  EXPECT_EQ(small_h.advance, fresh_h->advance);
  EXPECT_EQ(small_h.black_box_y, fresh_h->black_box_y);
  EXPECT_LT(small_h.black_box_y, glyph(large, 'h').black_box_y);
}

TEST_F(FreetypeFontEngine, ListsExactFamilyNames) {
  const auto families = engine().installed_font_families();
  // Comes first because the binary searches below are only valid on a sorted list.
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  EXPECT_TRUE(std::binary_search(families.begin(), families.end(), std::string("DejaVu Sans")));
  EXPECT_TRUE(std::binary_search(families.begin(), families.end(), std::string(serif)));
  EXPECT_FALSE(std::binary_search(families.begin(), families.end(), std::string("Times New Roman")))
      << "aliases are not installed families";
  // In a sorted list equal names stand next to each other, so finding no equal neighbours means
  // there are no duplicates.
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
}

// The family name inside a font file, read with FreeType.
std::string family_of(const std::filesystem::path& file) {
  FT_Library library = nullptr;
  // Each failure gives an empty name, which the caller turns into a test failure.
  if (FT_Init_FreeType(&library) != 0) {
    return {};
  }
  std::string family;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    // FreeType may leave the family name null. The text belongs to the face, so it is copied into
    // the string before the face is released.
    family = face->family_name != nullptr ? face->family_name : "";
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return family;
}

TEST(FreetypeFontEngineFolder, RegistersTheProgramsFontFolder) {
  // The folder comes from a macro that the build must define.
  const std::filesystem::path folder = VELMORANT_FONT_DIR;
  std::filesystem::path font_file;
  std::error_code error;
  // With the error code argument, a folder that does not exist gives an empty range instead of an
  // exception, and the test is then skipped.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto extension = entry.path().extension();
    if (extension == ".ttf" || extension == ".otf") {
      font_file = entry.path();
      break;
    }
  }
  if (font_file.empty()) {
    GTEST_SKIP() << "no generated fonts in " << folder;
  }
  const std::string family = family_of(font_file);
  ASSERT_FALSE(family.empty());
  platform::freetype_font_engine engine(folder);
  const auto families = engine.installed_font_families();
  EXPECT_TRUE(std::binary_search(families.begin(), families.end(), family)) << family;
  const auto source = engine.locate_glyph({family, 20}, 'A');
  ASSERT_TRUE(source);
  // Folders are compared rather than files, since a family can have several files and the engine
  // may choose another than the one found first.
  EXPECT_EQ(std::filesystem::path(source->file).parent_path(), font_file.parent_path());
}

}  // namespace

namespace {

// Needs fonts-ipafont-gothic and fonts-nanum (scripts/install-deps).
TEST(FreetypeFontLinking, DoubleByteTextALatinFaceLacksComesFromTheDefaultFaces) {
  platform::freetype_font_engine engine;
  const platform::font_description latin{"Times New Roman", 40};
  // The expected files are asked from the engine itself, through faces that hold these characters,
  // so no installation path is written down here.
  const auto japanese_face = engine.locate_glyph({"MS UI Gothic", 40}, U'\u3042');
  const auto korean_face = engine.locate_glyph({"GulimChe", 40}, U'\uAC00');
  ASSERT_TRUE(japanese_face && korean_face);
  const struct {
    char32_t code;
    std::string file;
  } cases[] = {{U'\u3042', japanese_face->file}, {U'\u30BD', japanese_face->file}, {U'\uAC00', korean_face->file}};
  for (const auto& c : cases) {
    const auto source = engine.locate_glyph(latin, c.code);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->file, c.file) << static_cast<unsigned>(c.code);
    // Glyph index 0 is the missing-glyph box in a font, so a right file alone would not prove that
    // the character was found.
    EXPECT_NE(source->glyph_index, 0u) << static_cast<unsigned>(c.code);
    const auto metrics = engine.glyph(latin, c.code);
    ASSERT_TRUE(metrics);
    EXPECT_GT(metrics->advance, 30) << static_cast<unsigned>(c.code);  // a full-width glyph, not a thin box
  }
  // Latin text stays in its own face.
  EXPECT_EQ(engine.locate_glyph(latin, 'x')->file, engine.locate_glyph({"Liberation Serif", 40}, 'x')->file);
}

}  // namespace

namespace {

// Needs the DejaVu and TeX Gyre math fonts (scripts/install-deps); no installed font has
// Devanagari.
TEST(FreetypeFontLinking, CharactersNoLinkedFaceHasComeFromAnInstalledFaceWithThem) {
  platform::freetype_font_engine engine;
  // The file that "Times New Roman" resolves to. None of the characters below may come from it.
  const std::string liberation = engine.locate_glyph({serif, 40}, 'x')->file;
  // Gives the DejaVu Serif file for a style. The table uses it to check that the fallback keeps
  // the bold or italic that was asked for, as in the Georgian italic and Armenian bold rows.
  const auto dejavu_serif = [&engine](bool bold, bool italic) {
    return engine.locate_glyph({"DejaVu Serif", 40, 0, bold, italic}, 'x')->file;
  };
  const struct {
    const char* name;
    char32_t code;
    bool bold;
    bool italic;
    std::string file;  // empty: any face but the asked one
  } cases[] = {
      {"Georgian", U'\u10D0', false, false, dejavu_serif(false, false)},
      {"Georgian italic", U'\u10D0', false, true, dejavu_serif(false, true)},
      {"Armenian", U'\u0531', false, false, dejavu_serif(false, false)},
      {"Armenian bold", U'\u0531', true, false, dejavu_serif(true, false)},
      {"Planck constant", U'\u210E', false, false, dejavu_serif(false, false)},
      {"top left corner", U'\u231C', false, false, ""},
      {"multimap", U'\u22B6', false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::font_description asked{"Times New Roman", 40, 0, c.bold, c.italic};
    const auto source = engine.locate_glyph(asked, c.code);
    ASSERT_TRUE(source);
    EXPECT_NE(source->glyph_index, 0u);
    EXPECT_NE(source->file, liberation);
    // For the rows without a file the choice among installed faces is left open; they only have to
    // leave the asked face and find a real glyph.
    if (!c.file.empty()) {
      EXPECT_EQ(source->file, c.file);
    }
    // A face of the style asked for is drawn as it is, not slanted or thickened.
    EXPECT_FALSE(source->synthetic_bold || source->synthetic_oblique);
    const auto metrics = engine.glyph(asked, c.code);
    ASSERT_TRUE(metrics);
    // Rules out the 1 by 1 box that a glyph without ink reports.
    EXPECT_GT(metrics->black_box_x, 4);
    EXPECT_GT(metrics->advance, 10);
  }
  // The glyph's metrics are the fallback face's at the asked size.
  const auto georgian = engine.glyph({"Times New Roman", 40}, U'\u10D0');
  // Asking DejaVu Serif directly gives the reference. Equal numbers show that metrics and file
  // come from the same face, and that the fallback is scaled to 40 pixels.
  const auto in_dejavu = engine.glyph({"DejaVu Serif", 40}, U'\u10D0');
  ASSERT_TRUE(georgian && in_dejavu);
  EXPECT_EQ(georgian->advance, in_dejavu->advance);
  EXPECT_EQ(georgian->black_box_x, in_dejavu->black_box_x);
  EXPECT_EQ(georgian->origin_y, in_dejavu->origin_y);
  // Where no face has the character, the asked face draws its missing-glyph box.
  const auto devanagari = engine.locate_glyph({"Times New Roman", 40}, U'\u0905');
  // The lookup still succeeds with a source: a character found nowhere is told by glyph index 0,
  // not by an empty answer.
  ASSERT_TRUE(devanagari);
  EXPECT_EQ(devanagari->file, liberation);
  EXPECT_EQ(devanagari->glyph_index, 0u);
}

}  // namespace
