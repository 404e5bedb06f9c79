/*
 * Checks two pure helpers that need no font: cutting a face name to 31 bytes, and turning a font
 * size and a zoom percentage into whole em pixels.
 */
#include "platform/font_engine.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(FontEngine, CutsFaceNamesToThirtyOneBytes) {
  const std::string forty(40, 'a');
  EXPECT_EQ(platform::cut_face_name(forty), std::string(31, 'a'));
  EXPECT_EQ(platform::cut_face_name("Liberation Serif"), "Liberation Serif");
  EXPECT_EQ(platform::cut_face_name(""), "");
}

struct zoom_case {
  float size;
  int zoom;
  int expected;
};

TEST(FontEngine, EmPixelsAddHalfAndTruncateInSinglePrecision) {
  // For 7.3 at 133 % the product is about 9.71; adding half gives 10.21, cut to 10. Negative and
  // NaN input gives 0, and huge or infinite input stops at max_em_pixels.
  const zoom_case cases[] = {
      {12.0f, 100, 12},  {10.5f, 100, 11},  {10.49f, 100, 10}, {12.0f, 150, 18},  {7.3f, 133, 10},
      {12.0f, 400, 48},  {0.4f, 100, 0},    {0.0f, 100, 0},    {-5.0f, 100, 0},   {12.0f, -100, 0},
      {1e30f, 100, platform::max_em_pixels},
      {std::numeric_limits<float>::quiet_NaN(), 100, 0},
      {std::numeric_limits<float>::infinity(), 100, platform::max_em_pixels},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::em_pixels_at_zoom(c.size, c.zoom), c.expected) << c.size << " at " << c.zoom << " %";
  }
}

}  // namespace
