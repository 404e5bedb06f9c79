/*
 * Builds owned arrowhead glyphs from fixed five-point shapes or from an outline of any length. The
 * make methods compute a shape with the free functions and replace the whole glyph, so nothing of
 * the old outline remains.
 */
#include "model/settings/arrowhead.h"

#include <utility>

ceqn_glyph::ceqn_glyph(const arrowhead_shape& shape)
    : value_(shape.value), width_(shape.width), height_(shape.height) {
  outline_.reserve(shape.points.size());
  for (const arrowhead_point& p : shape.points) {
    outline_.emplace_back(p.x, p.y);
  }
}

ceqn_glyph::ceqn_glyph(std::int32_t value, std::int32_t width, std::int32_t height,
                       std::vector<mypoint> outline)
    : value_(value), width_(width), height_(height), outline_(std::move(outline)) {}

// The leading :: picks the free function; without it the name would find this method.
void ceqn_glyph::make_left_arrowhead(std::int32_t height, std::int32_t width, std::int32_t notch,
                                     std::int32_t thickness, std::int32_t value) {
  *this = ceqn_glyph(::make_left_arrowhead(height, width, notch, thickness, value));
}

void ceqn_glyph::make_right_arrowhead(std::int32_t height, std::int32_t width, std::int32_t notch,
                                      std::int32_t thickness, std::int32_t value) {
  *this = ceqn_glyph(::make_right_arrowhead(height, width, notch, thickness, value));
}
