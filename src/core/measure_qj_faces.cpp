/*
 * Tells whether a face name is in a fixed list, by a linear search; measured_code_of uses the
 * answer to choose the glyph of a dash.
 */
#include "core/measure_qj_faces.h"

#include <algorithm>
#include <array>

namespace {

// The families of the program's own math fonts.
constexpr std::array<std::string_view, 38> qj_faces = {
    "VUd Aredid",
    "VUz Arozodo",
    "VAz Izuzud",
    "QJArrow",
    "QJBinary",
    "VUZezazarIve",
    "QJCenturyOld",
    "QJCenturyOldGreek",
    "QJEtc",
    "QJExtra",
    "QJGreek",
    "QJNegate",
    "QJRelation",
    "QJTextBook",
    "VEVizev",
    "VUVivuzove",
    "VAVavururu2",
    "VUVivuzoveA",
    "REDuridadiZ",
    "VUVivuzoveC",
    "VUVivuzoveD",
    "ZUVivovuzaR",
    "QJa Century",
    "QJa TextBook",
    "QJa Greek",
    "VUd Irevoror",
    "VUd Irevoror2",
    "VUd IrevororA",
    "VUd IrevororB",
    "VUd IrevororC",
    "VUd IrevororD",
    "VUd IrevororF",
    "QJa Arrow",
    "QJa Binary",
    "QJa Etc",
    "QJa Extra",
    "QJa Negate",
    "QJa Relation",
};

}  // namespace

// The array's size is written out, so it must change with the list: one name too many does not
// compile, and one too few leaves an empty entry that an empty face name would match.
bool is_qj_face(std::string_view face) noexcept {
  return std::find(qj_faces.begin(), qj_faces.end(), face) != qj_faces.end();
}
