#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A face of the program's own math fonts ("family", "family-bold", "family-bold-italic",
// "family-italic") and the resource holding that variant's glyph outlines.
struct svg_font_resource {
  std::string_view face;
  std::int32_t id;
};

extern const std::array<svg_font_resource, 118> svg_font_resources;

// The id of the first record whose face equals face byte for byte; none when no record does
// (the font is then not embedded).
std::optional<std::int32_t> find_svg_font_resource(std::string_view face);
