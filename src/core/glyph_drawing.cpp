/*
 * Draws characters through a canvas, either at the font's own size or stretched until their ink
 * fills a rectangle. Every request first becomes a device font. For stretching, stretch_glyph
 * measures the glyph, scales height and width separately and measures again; the result is then
 * drawn or reported as an ink rectangle. The drawing and reporting functions share that path, so
 * the same font, area and quality lead to the same glyph size. The canvas and the font engine
 * belong to the caller.
 */
#include "core/glyph_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

int truncated_em(float size) {
  // The negated test also sends NaN to 0. The upper limit is applied before the cast because
  // converting a float outside the int range is undefined; 12.9 becomes 12.
  if (!(size > 0.0f)) {
    return 0;
  }
  if (size >= static_cast<float>(platform::max_em_pixels)) {
    return platform::max_em_pixels;
  }
  return static_cast<int>(size);
}

bool has_ink(const platform::glyph_metrics& glyph) {
  // A one-by-one box with origin_y 0 stands for a blank glyph; a single pixel at another height
  // still counts as ink.
  return !(glyph.origin_y == 0 && glyph.black_box_x == 1 && glyph.black_box_y == 1);
}

int scaled_size(long long length, long long size, long long ink) {
  // If size 40 gives 30 pixels of ink, a length of 60 needs 60 * 40 / 30 = 80. The 64-bit product
  // avoids overflow before the clamp.
  return static_cast<int>(std::clamp(length * size / ink, 0LL, static_cast<long long>(platform::max_em_pixels)));
}

platform::font_description device_font(const glyph_font& font, int quality) {
  platform::font_description device;
  device.face = std::string(platform::cut_face_name(font.face));
  device.em_pixels = truncated_em(font.size);
  device.bold = (font.style & 1) != 0;
  device.italic = (font.style & 2) != 0;
  device.quality = quality;
  return device;
}

// A glyph stretched so its ink is as wide and tall as an area, and its measures at that size.
struct stretched_glyph {
  platform::font_description font;
  platform::glyph_metrics metrics;
};

// Stretches the glyph for the area starting from `first`, whose average width becomes the
// area's width; nothing for an empty area or a glyph without ink.
std::optional<stretched_glyph> stretch_glyph(platform::font_engine& fonts, platform::font_description first,
                                             const platform::rect& area, std::uint8_t code) {
  // Absolute values let a rectangle with swapped edges count by its extent.
  const int width = std::abs(area.width());
  const int height = std::abs(area.height());
  if (width == 0 || height == 0) {
    return std::nullopt;
  }
  first.average_width = std::min(width, platform::max_em_pixels);
  const std::optional<platform::glyph_metrics> natural = fonts.glyph(first, code);
  if (!natural || !has_ink(*natural)) {
    return std::nullopt;
  }
  platform::font_description stretched = first;
  // For a 60 by 90 area, a first size of 40 and average width of 60 that ink 20 by 30 become 120
  // and 180.
  stretched.em_pixels = scaled_size(height, first.em_pixels, natural->black_box_y);
  stretched.average_width = scaled_size(width, first.average_width, natural->black_box_x);
  // Whole-pixel sizes need not scale exactly, so the bearings and ink used for placing come from a
  // measurement at the final size.
  const std::optional<platform::glyph_metrics> fitted = fonts.glyph(stretched, code);
  if (!fitted) {
    return std::nullopt;
  }
  return stretched_glyph{stretched, *fitted};
}

// Draws the stretched glyph with its ink placed at the area's left and top.
void draw_stretched(const glyph_target& target, const platform::font_description& first, const platform::rect& area,
                    std::uint8_t code, platform::color colour) {
  const std::optional<stretched_glyph> glyph = stretch_glyph(target.fonts, first, area, code);
  if (!glyph) {
    return;
  }
  // The canvas takes a pen position on the baseline. For an area at (10, 20), origin_x 2 and
  // origin_y 30 put the pen at (8, 50), which brings the ink to the corner.
  target.canvas.draw_glyph(glyph->font, code, {area.left - glyph->metrics.origin_x, area.top + glyph->metrics.origin_y},
                           colour);
}

// The first measurement of a glyph stretched to a rectangle: a font as tall as the rectangle.
platform::font_description rect_tall_font(const glyph_font& font, int quality, const platform::rect& area) {
  platform::font_description first = device_font(font, quality);
  // The height replaces the size from device_font, so font.size has no influence. A size of 0
  // would otherwise stay 0 through scaled_size.
  first.em_pixels = std::min(std::abs(area.height()), platform::max_em_pixels);
  return first;
}

platform::rect stretched_ink(platform::font_engine& fonts, const platform::font_description& first,
                             const platform::rect& area, std::uint8_t code) {
  const std::optional<stretched_glyph> glyph = stretch_glyph(fonts, first, area, code);
  if (!glyph) {
    return area;
  }
  // The ink runs right and down from left and top even when the area's edges are swapped, matching
  // where draw_stretched puts it.
  return {area.left, area.top, area.left + glyph->metrics.black_box_x, area.top + glyph->metrics.black_box_y};
}

}  // namespace

void draw_text(const glyph_target& target, const glyph_font& font, int x, int y, std::uint16_t code,
               platform::color colour) {
  target.canvas.draw_glyph(device_font(font, target.quality), code, {x, y}, colour);
}

void draw_text_dbcs(const glyph_target& target, const glyph_font& font, int x, int y, std::uint16_t code,
                    platform::code_page page, platform::color colour) {
  const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  // The explicit length of 2 keeps a zero byte from ending the text early; 0x8140 is passed as
  // 0x81, 0x40.
  const std::string text = platform::to_utf8(std::string_view(bytes, 2), page);
  const platform::font_description device = device_font(font, target.quality);
  std::size_t at = 0;
  // The loop relies on next_utf8 to move `at` forward. If the pair converts to several characters
  // they are set side by side; one that cannot be measured is still drawn but leaves x where it
  // was.
  while (at < text.size()) {
    const char32_t character = platform::next_utf8(text, at);
    target.canvas.draw_glyph(device, character, {x, y}, colour);
    if (const auto glyph = target.fonts.glyph(device, character)) {
      x += glyph->advance;
    }
  }
}

void draw_glyph_scaled(const glyph_target& target, const glyph_font& font, const platform::rect& area,
                       std::uint8_t code, platform::color colour) {
  draw_stretched(target, device_font(font, target.quality), area, code, colour);
}

void draw_glyph_scaled_to_rect(const glyph_target& target, const glyph_font& font, const platform::rect& area,
                               std::uint8_t code, platform::color colour) {
  draw_stretched(target, rect_tall_font(font, target.quality, area), area, code, colour);
}

platform::rect glyph_scaled_ink(platform::font_engine& fonts, const glyph_font& font, const platform::rect& area,
                                std::uint8_t code, int quality) {
  return stretched_ink(fonts, device_font(font, quality), area, code);
}

platform::rect glyph_scaled_to_rect_ink(platform::font_engine& fonts, const glyph_font& font,
                                        const platform::rect& area, std::uint8_t code, int quality) {
  return stretched_ink(fonts, rect_tall_font(font, quality, area), area, code);
}
