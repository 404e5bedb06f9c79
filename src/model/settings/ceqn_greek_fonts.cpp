/*
 * Tells whether a face name equals one of three fixed names, comparing whole names with case
 * significant.
 */
#include "model/settings/ceqn_greek_fonts.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 3> greek_faces = {
    "QJCenturyOldGreek",
    "QJGreek",
    "QJa Greek",
};

}  // namespace

bool is_greek_face(std::string_view face) {
  return std::find(greek_faces.begin(), greek_faces.end(), face) != greek_faces.end();
}
