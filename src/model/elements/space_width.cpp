/*
 * Maps a space type to a width in view units. The types form three families: lengths in points
 * that follow the view rate, fractions of a glyph measured in the space font, and fractions of the
 * font size, rounded up. The glyph is measured only when the chosen type needs it.
 */
#include "model/elements/space_width.h"

#include <algorithm>
#include <cmath>

namespace {

// One Q (a quarter millimetre) in points.
constexpr float q_points = 0.708661f;

}  // namespace

float space_width(int type, float size, std::uint32_t view_rate, space_font_measures& measures) {
  // Lengths that follow the view rate: k points at 100 percent.
  const auto at_rate = [&](float k) { return static_cast<float>(view_rate) * k / 100.0f; };
  const auto em = [&] { return static_cast<float>(measures.em_width(size)); };
  // Size 100 with divisor 8 is 12.5 and becomes 13.
  const auto size_part = [&](float divisor) { return std::ceil(size / divisor); };
  switch (type) {
    // The floor keeps the space visible at small rates: at view rate 50 it would be 0.5 and
    // becomes 1.
    case 1: return std::max(at_rate(1.0f), 1.0f);
    case 2: return em() / 6.0f;
    case 3: return em() / 3.0f;
    case 4: return em() / 2.0f;
    case 5: return static_cast<float>(measures.space_advance(size));
    case 6: return em();
    case 7: return em() / 8.0f;
    case 8: return em() / 4.0f;
    case 9: return size_part(8.0f);
    case 10: return size_part(6.0f);
    case 11: return size_part(4.0f);
    case 12: return size_part(3.0f);
    case 13: return size_part(2.0f);
    case 14: return size;
    case 15: return std::max(at_rate(2.0f), 2.0f);
    case 16: return std::max(at_rate(3.0f), 3.0f);
    case 17: return std::max(at_rate(4.0f), 4.0f);
    case 18: return at_rate(q_points);
    case 19: return at_rate(1.417322f);
    case 20: return at_rate(2.125983f);
    case 21: return at_rate(2.834644f);
    case 22: return at_rate(3.543305f);
    case 23: return std::max(at_rate(0.5f), 1.0f);
    case 24: return at_rate(0.3543305f);
    case 25: return em() / 16.0f;
    case 26: return size_part(16.0f);
    case 28: return static_cast<float>(measures.n_width(size));
    case 29: return static_cast<float>(measures.n_width(size)) / 2.0f;
    // The negative types have no floor and are not rounded; at view rate 150 this one is -0.75.
    case 30: return at_rate(-0.5f);
    case 31: return at_rate(-1.0f);
    case 32: return at_rate(-1.5f);
    case 33: return at_rate(-2.0f);
    case 34: return at_rate(-3.0f);
    case 35: return at_rate(-4.0f);
    case 36: return -at_rate(0.3543305f);
    case 37: return -at_rate(q_points);
    case 38: return -at_rate(1.0629915f);
    case 39: return -at_rate(1.417322f);
    // Types 0 and 27 end here too, as does any number outside 1 to 39.
    default: return 0.0f;
  }
}
