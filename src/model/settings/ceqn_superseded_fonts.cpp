/*
 * Holds the pairs of old and new faces in static storage, so the returned span stays valid for the
 * whole run.
 */
#include "model/settings/ceqn_superseded_fonts.h"

#include <array>

namespace {

// No new face contains an old one.
constexpr std::array<superseded_font, 8> fonts = {{
    {"VUVivuzoveA", "ZUVivovuzaR"},
    {"VUd IrevororA", "VUd IrevororF"},
    {"REDuridadiZ", "ZUVivovuzaR"},
    {"VUd IrevororB", "VUd IrevororF"},
    {"VUVivuzoveC", "ZUVivovuzaR"},
    {"VUd IrevororC", "VUd IrevororF"},
    {"VUVivuzoveD", "ZUVivovuzaR"},
    {"VUd IrevororD", "VUd IrevororF"},
}};

}  // namespace

std::span<const superseded_font> superseded_fonts() { return fonts; }
