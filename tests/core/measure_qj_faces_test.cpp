#include "core/measure_qj_faces.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/svg_font_resources.h"

namespace {

TEST(QjFaces, OwnMathFontsCountWhateverTheirNames) {
  struct face_case {
    std::string_view face;
    bool qj;
  };
  const face_case cases[] = {
      {"VUd Aredid", true},  // no "QJ" prefix, still one of the own math fonts
      {"QJArrow", true},
      {"QJa Greek", true},
      {"VUZezazarIve", true},
      {"ZUVivovuzaR", true},
      {"REDuridadiZ", true},
      {"Times New Roman", false},
      {"QJ Not Ours", false},  // the prefix alone makes no own font
      {"QJ", false},
      {"", false},
      {"vud aredid", false},
      {"VUd Aredid ", false},
      {"VUd Aredid-bold", false},  // a styled outline key, not a face
      {std::string_view("VUd Aredid\0", 11), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_qj_face(c.face), c.qj) << '"' << c.face << '"';
  }
}

TEST(QjFaces, EveryFamilyWithOutlineResourcesIsOne) {
  for (const auto& resource : svg_font_resources) {
    const std::string_view face = resource.face;
    const std::size_t dash = face.find('-');
    const std::string_view family = face.substr(0, dash);
    EXPECT_TRUE(is_qj_face(family)) << family;
  }
}

}  // namespace
