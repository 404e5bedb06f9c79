#include "platform/fontconfig_fonts.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(face->index, substitute->index) << entry.face;
    EXPECT_NE(fonts.match("DejaVu Sans", false, false)->file, face->file) << entry.face;
  }
}

}  // namespace
