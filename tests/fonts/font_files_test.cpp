// Every family and style of the equation fonts is found by fontconfig under its own name in the generated
// font folder, and every glyph of glyph_map.tsv sits at its code with ink (or none, where it is blank).

#include <set>
#include <sstream>
#include <string>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "fonts/font_map.h"

namespace velmorant_test {
namespace {

// fontconfig hands out plain C objects with their own destroy calls; these deleters let unique_ptr
// release them on every way out, including the early return in match.
struct fc_config_deleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct fc_pattern_deleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using fc_config_ptr = std::unique_ptr<FcConfig, fc_config_deleter>;
using fc_pattern_ptr = std::unique_ptr<FcPattern, fc_pattern_deleter>;

// Empty strings mean that no font was found. The numbers cannot tell that, because a slant of 0 is
// also FC_SLANT_ROMAN.
struct match_result {
  std::string file;
  std::string family;
  int weight = 0;
  int slant = 0;
};

// Resolves a face the way the program does: the system configuration plus the generated font folder.
class font_lookup {
 public:
  // Loads a configuration of its own rather than changing fontconfig's current one, so the added
  // folder is visible only to lookups through this object. If loading fails, added_ stays false.
  font_lookup() : config_(FcInitLoadConfigAndFonts()) {
    if (config_) {
      added_ = FcConfigAppFontAddDir(config_.get(), reinterpret_cast<const FcChar8*>(font_dir().c_str())) == FcTrue;
    }
  }

  // Must hold before match is called: fontconfig takes a null configuration to mean the current
  // one, which lacks the generated folder.
  bool ready() const { return config_ && added_; }

  // Describes the wanted face as a pattern, lets fontconfig complete it and pick the nearest font,
  // then reads back what was picked.
  match_result match(const std::string& family, bool bold, bool italic) const {
    fc_pattern_ptr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to come before FcFontMatch: the first applies the configuration's
    // rules, such as family aliases, and the second fills in properties still unset.
    FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // fontconfig returns the nearest font even when the family is unknown, so a result is no proof
    // of success; callers compare the file and family with what they asked for.
    const fc_pattern_ptr found(FcFontMatch(config_.get(), pattern.get(), &result));
    match_result answer;
    if (!found) {
      return answer;
    }
    // The strings that fontconfig returns belong to the found pattern, so they are copied into the
    // answer before that pattern is destroyed.
    FcChar8* text = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &text) == FcResultMatch) {
      answer.file = reinterpret_cast<const char*>(text);
    }
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &text) == FcResultMatch) {
      answer.family = reinterpret_cast<const char*>(text);
    }
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &answer.weight);
    FcPatternGetInteger(found.get(), FC_SLANT, 0, &answer.slant);
    return answer;
  }

 private:
  fc_config_ptr config_;
  bool added_ = false;
};

std::string describe(const std::string& family, const std::string& style) { return family + " " + style; }

TEST(GeneratedFonts, DataFilesDescribeEveryFamilyAndGlyphSet) {
  const auto families = read_families();
  const auto glyphs = read_glyph_map();
  ASSERT_FALSE(families.empty()) << "no families.tsv in " << font_dir();
  ASSERT_FALSE(glyphs.empty()) << "no glyph_map.tsv in " << font_dir();
  std::set<std::string> faces;
  // Many glyphs share a face; the set reduces them to the names that a family may refer to.
  for (const auto& entry : glyphs) {
    faces.insert(entry.face);
  }
  std::size_t styles = 0;
  for (const auto& family : families) {
    EXPECT_TRUE(faces.contains(family.glyphs)) << family.family << " names the unknown glyph set " << family.glyphs;
    styles += family.styles.size();
  }
  // The picture writers' outline table names 118 styled faces of 38 families.
  EXPECT_EQ(families.size(), 38U);
  EXPECT_EQ(styles, 118U);
}

TEST(GeneratedFonts, EveryFamilyStyleResolvesToItsOwnFile) {
  const font_lookup lookup;
  ASSERT_TRUE(lookup.ready()) << "fontconfig cannot add " << font_dir();
  for (const auto& family : read_families()) {
    for (const auto& style : family.styles) {
      // Styles are recognised by parts of their name: "bold-italic" sets both flags and "regular"
      // neither.
      const bool bold = style.find("bold") != std::string::npos;
      const bool italic = style.find("italic") != std::string::npos;
      const match_result found = lookup.match(family.family, bold, italic);
      // The file shows whether another font stepped in; the checks after it show whether the
      // names, weight and slant stored in the right file are correct.
      EXPECT_EQ(found.file, (font_dir() / font_file_name(family.family, style)).string())
          << describe(family.family, style) << " falls back to another font";
      EXPECT_EQ(found.family, family.family) << describe(family.family, style);
      EXPECT_EQ(found.weight, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) << describe(family.family, style);
      EXPECT_EQ(found.slant, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN) << describe(family.family, style);
    }
  }
}

TEST(GeneratedFonts, TextFacesOfTheStyleTablesComeFromTheSystem) {
  const font_lookup lookup;
  ASSERT_TRUE(lookup.ready());
  for (const char* family : {"Times New Roman", "Arial", "Courier New"}) {
    const match_result found = lookup.match(family, false, false);
    // rfind with position 0 tests only the start of the string: npos here means the file lies
    // outside the generated folder, and 0 below means the family name begins with Liberation.
    EXPECT_EQ(found.file.rfind(font_dir().string(), 0), std::string::npos) << family << " resolved to " << found.file;
    EXPECT_EQ(found.family.rfind("Liberation", 0), 0U) << family << " resolved to " << found.family;
  }
}

// Collects every fault of one font file, so that one failure names all glyphs at fault.
std::string glyph_faults(FT_Face face, const std::vector<glyph_entry>& glyphs, const std::string& glyph_set) {
  std::ostringstream faults;
  for (const auto& entry : glyphs) {
    // The map lists the glyphs of all sets together; those of other sets are not expected in this
    // font.
    if (entry.face != glyph_set) {
      continue;
    }
    const auto shape = load_shape(face, entry.code);
    if (!shape) {
      faults << " 0x" << std::hex << entry.code << std::dec << " " << entry.names << ": missing;";
      continue;
    }
    // A blank must exist at its code but have no points. The checks for ink and advance below do
    // not apply to it, so a blank without an advance is not reported.
    if (entry.blank) {
      if (shape->points != 0) {
        faults << " 0x" << std::hex << entry.code << std::dec << " " << entry.names << ": ink in a blank;";
      }
      continue;
    }
    // Ink needs at least one contour and a box with both width and height, so an outline flattened
    // to a line counts as none.
    if (shape->contours == 0 || shape->x_max <= shape->x_min || shape->y_max <= shape->y_min) {
      faults << " 0x" << std::hex << entry.code << std::dec << " " << entry.names << ": no ink;";
    }
    if (shape->advance <= 0) {
      faults << " 0x" << std::hex << entry.code << std::dec << " " << entry.names << ": no advance;";
    }
  }
  // An empty string means no fault, which is what the caller compares with.
  return faults.str();
}

TEST(GeneratedFonts, EveryMappedGlyphHasInkAtItsCode) {
  const auto library = open_freetype();
  ASSERT_TRUE(library);
  const auto glyphs = read_glyph_map();
  for (const auto& family : read_families()) {
    for (const auto& style : family.styles) {
      // The library is declared before the face, so the face is released first; FT_Done_FreeType
      // also discards the faces still open and must not run ahead of their deleters.
      const auto face = open_face(library.get(), font_dir() / font_file_name(family.family, style));
      ASSERT_TRUE(face) << describe(family.family, style);
      EXPECT_EQ(glyph_faults(face.get(), glyphs, family.glyphs), "") << describe(family.family, style);
    }
  }
}

// The picture writers need TrueType outlines and a Unicode cmap: PDF embedding refuses CFF and symbol cmaps.
TEST(GeneratedFonts, FontsAreTrueTypeWithAUnicodeCmap) {
  const auto library = open_freetype();
  ASSERT_TRUE(library);
  for (const auto& family : read_families()) {
    for (const auto& style : family.styles) {
      const auto face = open_face(library.get(), font_dir() / font_file_name(family.family, style));
      ASSERT_TRUE(face) << describe(family.family, style);
      FT_ULong length = 0;
      // With a null buffer and a length of 0 FreeType only reports the table's size, and it
      // returns an error if the table is absent. So 0 is wanted for glyf, and an error for CFF
      // below.
      EXPECT_EQ(FT_Load_Sfnt_Table(face.get(), TTAG_glyf, 0, nullptr, &length), 0) << describe(family.family, style);
      EXPECT_GT(length, 0U) << describe(family.family, style);
      EXPECT_NE(FT_Load_Sfnt_Table(face.get(), TTAG_CFF, 0, nullptr, &length), 0) << describe(family.family, style);
      bool unicode = false;
      bool symbol = false;
      for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        // Platform 3 is Windows, where encoding 1 is Unicode and 0 is symbol. All cmaps are looked
        // at, since a symbol cmap beside a Unicode one must fail too.
        unicode = unicode || (map->platform_id == 3 && map->encoding_id == 1);
        symbol = symbol || (map->platform_id == 3 && map->encoding_id == 0);
      }
      EXPECT_TRUE(unicode) << describe(family.family, style);
      EXPECT_FALSE(symbol) << describe(family.family, style);
    }
  }
}

}  // namespace
}  // namespace velmorant_test
