/*
 * Checks the lookup from a font face name to its resource id, and the table behind it: distinct
 * faces, ids within 2501 to 2712, and fixed first and last entries.
 */
#include "core/svg_font_resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

namespace {

TEST(SvgFontResources, LooksUpFacesByExactName) {
  struct lookup_case {
    std::string_view face;
    std::optional<std::int32_t> id;
  };
  // Case and trailing spaces count, and a missing italic does not fall back to the regular face.
  // Two names may share an id, as 2501 does, so only faces must be unique.
  const lookup_case cases[] = {
      {"VEVizev-italic", 2689},
      {"VUd Aredid", 2552},
      {"VUd Aredid-bold", 2551},
      {"VUd Aredid-italic", std::nullopt},
      {"QJArrow-bold", 2501},
      {"QJa Arrow-bold", 2501},
      {"QJa Century-italic", 2519},
      {"QJa Century-bold-italic", 2518},
      {"QJa Relation-italic", 2583},
      {"VUd IrevororF-bold", 2711},
      {"vevizev-italic", std::nullopt},
      {"VEVizev ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_svg_font_resource(c.face), c.id) << c.face;
  }
}

TEST(SvgFontResources, FacesAreUniqueInTableOrder) {
  std::set<std::string_view> faces;
  for (const auto& record : svg_font_resources) {
    EXPECT_TRUE(faces.insert(record.face).second) << record.face;
    EXPECT_GE(record.id, 2501);
    EXPECT_LE(record.id, 2712);
  }
  EXPECT_EQ(svg_font_resources.front().face, "VUd Aredid");
  EXPECT_EQ(svg_font_resources.back().face, "QJa Relation-italic");
}

}  // namespace
