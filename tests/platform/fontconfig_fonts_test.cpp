/*
 * Checks, against the fonts installed on the machine, that fontconfig lookups send the double-byte
 * faces to their substitutes and that the family list carries the right font formats.
 */
#include "platform/fontconfig_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/double_byte_faces.h"

namespace {

// Needs the fonts scripts/install-deps brings: fonts-ipafont-gothic and fonts-nanum.
TEST(FontconfigFonts, DoubleByteFacesResolveToTheirFreeFonts) {
  const platform::fontconfig_fonts fonts{std::filesystem::path()};
  for (const platform::face_substitute& entry : platform::double_byte_faces()) {
    const auto face = fonts.match(entry.face, false, false);
    const auto substitute = fonts.match(entry.substitute, false, false);
    ASSERT_TRUE(face && substitute) << entry.face;
    EXPECT_EQ(face->file, substitute->file) << entry.face;
    // One font file can hold several faces, so the index must agree as well as the file.
    EXPECT_EQ(face->index, substitute->index) << entry.face;
    // If neither name were known, both lookups could end at the same general fallback and still
    // agree. Differing from DejaVu Sans guards against that.
    EXPECT_NE(fonts.match("DejaVu Sans", false, false)->file, face->file) << entry.face;
  }
}

// Every family keeps its place in the list; DejaVu (from scripts/install-deps) is TrueType.
TEST(FontconfigFonts, FamilyKindsListEveryFamilyWithItsFormat) {
  const platform::fontconfig_fonts fonts{std::filesystem::path()};
  const std::vector<platform::font_family> kinds = fonts.family_kinds();
  std::vector<std::string> names;
  for (const platform::font_family& family : kinds) names.push_back(family.name);
  // The names must match in order too, not just as a set.
  EXPECT_EQ(names, fonts.families());
  const auto dejavu = std::find_if(kinds.begin(), kinds.end(),
                                   [](const platform::font_family& family) { return family.name == "DejaVu Sans"; });
  ASSERT_NE(dejavu, kinds.end());
  EXPECT_EQ(dejavu->kind, platform::font_family_kind::truetype);
}

}  // namespace
