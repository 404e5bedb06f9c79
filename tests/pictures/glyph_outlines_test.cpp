/*
 * Measures the outlines that glyph_outlines builds from a font file for one glyph at a pen
 * position. The fixture looks up the glyph of "A" with FreeType and keeps it in a glyph_source;
 * the tests copy that source, change one property and hand the copy to contours(). Results are
 * compared as bounding boxes against the plain glyph, with a few units allowed for rounding. A
 * path that yields no font must yield no contours.
 */
#include "pictures/metafile/glyph_outlines.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

namespace {

// A font of boxes at "A", "B" and U+0100, and "C" made of the "A".
const std::filesystem::path font_file = std::filesystem::path(VELMORANT_TEST_DATA) / "pictures/two_boxes.ttf";

// Starts inside out, so the first point sets all four sides. Without points it stays that way, so
// the test asserts that the plain glyph has contours before measuring it.
struct box {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
};

box box_of(const std::vector<metafile_contour>& contours) {
  box b;
  for (const metafile_contour& contour : contours) {
    for (const platform::point p : contour) {
      b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
    }
  }
  return b;
}

// The leftmost x of the points on a line of y.
int left_at(const std::vector<metafile_contour>& contours, int y) {
  // y is compared exactly: callers pass the top or bottom of a measured box, where at least one
  // point is sure to lie.
  int left = INT_MAX;
  for (const metafile_contour& contour : contours) {
    for (const platform::point p : contour) {
      if (p.y == y) left = std::min(left, p.x);
    }
  }
  return left;
}

class GlyphOutlines : public testing::Test {
 protected:
  // ASSERT macros cannot be used in a constructor. A failure here leaves glyph_index at 0, which
  // the first test asserts against.
  GlyphOutlines() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    if (FT_New_Face(library, font_file.c_str(), 0, &face) == 0) {
      source.glyph_index = FT_Get_Char_Index(face, 'A');
      units_per_em = face->units_per_EM;
      FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
  }

  platform::glyph_source source{font_file.string(), 0, 0, 1000.0, 1000.0, false, false};
  int units_per_em = 0;
  glyph_outlines outlines;
  const platform::point origin{500, 2000};
};

TEST_F(GlyphOutlines, TheGlyphIsScaledStretchedEmboldenedAndSlantedAsTheScreenDrawsIt) {
  ASSERT_NE(source.glyph_index, 0u);
  const std::vector<metafile_contour> plain = outlines.contours(source, origin);
  ASSERT_FALSE(plain.empty());
  const box p = box_of(plain);
  // y runs downwards: the box stands on or above the baseline.
  EXPECT_LE(p.bottom, origin.y);
  EXPECT_LT(p.top, p.bottom);

  platform::glyph_source wide = source;
  wide.x_pixels = 2000.0;
  const box w = box_of(outlines.contours(wide, origin));
  // The stretch is about the pen, so the distance from it doubles, not the coordinate: an edge at
  // 700 is 200 from the pen at 500 and moves to 900.
  EXPECT_NEAR(w.right - origin.x, 2 * (p.right - origin.x), 2);
  EXPECT_NEAR(w.left - origin.x, 2 * (p.left - origin.x), 2);
  EXPECT_EQ(w.top, p.top);
  EXPECT_EQ(w.bottom, p.bottom);

  // Emboldened by an em / 24 as the screen's renderer does.
  platform::glyph_source bold = source;
  bold.synthetic_bold = true;
  const box b = box_of(outlines.contours(bold, origin));
  // Integer division makes the expected growth 41 for the em of 1000 pixels, over both sides
  // together.
  EXPECT_NEAR((b.right - b.left) - (p.right - p.left), 1000 / 24, 3);
  EXPECT_NEAR((b.bottom - b.top) - (p.bottom - p.top), 1000 / 24, 3);

  // Slanted: the top edge moves right by the shear of its height above the baseline.
  platform::glyph_source oblique = source;
  oblique.synthetic_oblique = true;
  const std::vector<metafile_contour> slanted = outlines.contours(oblique, origin);
  const box s = box_of(slanted);
  EXPECT_EQ(s.top, p.top);
  EXPECT_NEAR(left_at(slanted, s.top) - p.left, platform::synthetic_oblique_shear * (origin.y - p.top), 2);
  EXPECT_NEAR(left_at(slanted, s.bottom) - p.left, platform::synthetic_oblique_shear * (origin.y - p.bottom), 2);
}

TEST_F(GlyphOutlines, NothingFromAFileThatIsNoFont) {
  platform::glyph_source missing = source;
  missing.file = (std::filesystem::path(VELMORANT_TEST_DATA) / "pictures/colours.qjf").string();
  EXPECT_TRUE(outlines.contours(missing, origin).empty());
  missing.file = "/nonexistent/font.ttf";
  EXPECT_TRUE(outlines.contours(missing, origin).empty());
}

}  // namespace
