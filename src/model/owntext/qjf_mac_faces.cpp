/*
 * Keeps the list of face names that names_mac_styled_face looks for.
 */
#include "model/owntext/qjf_mac_faces.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 11> mac_styled_faces = {
    "QJa Century",
    "QJa TextBook",
    "QJa Greek",
    "QJa Arrow",
    "QJa Binary",
    "QJa Etc",
    "QJa Extra",
    "QJa Negate",
    "QJa Relation",
    "VUd Aredid",
    "VUd Irevoror",
};

}  // namespace

bool names_mac_styled_face(std::string_view name) {
  // The face may stand anywhere in the name, so "QJa Century Bold" matches through "QJa Century";
  // case must agree.
  return std::any_of(mac_styled_faces.begin(), mac_styled_faces.end(),
                     [name](std::string_view face) { return name.find(face) != std::string_view::npos; });
}
