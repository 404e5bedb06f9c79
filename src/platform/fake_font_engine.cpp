/*
 * Computes repeatable font metrics from a glyph table in thousandths of an em, without opening a
 * font. The em size, average width and boldness shape the results. text_metrics and glyph share
 * em_of and scaled, so their sizes and rounding agree.
 */
#include "platform/fake_font_engine.h"

#include <algorithm>

#include "platform/fake_font_engine_table.h"

namespace platform {

namespace {

constexpr int natural_average_width = 500;
constexpr int bold_extra_width = 50;

// A size of zero or less means the default, and large sizes are capped.
int em_of(const font_description& font) {
  return font.em_pixels > 0 ? std::min(font.em_pixels, max_em_pixels) : default_em_pixels;
}

// units * pixels / divisor, rounded half up (also below zero).
int scaled(long long units, long long pixels, long long divisor = 1000) {
  // Division truncates toward zero, so a negative remainder needs one less. For -160 units at 10
  // pixels, doubled is -2200, the quotient -1 and the result -2.
  const long long doubled = 2 * units * pixels + divisor;
  const long long twice_divisor = 2 * divisor;
  const long long quotient = doubled / twice_divisor;
  return static_cast<int>(doubled % twice_divisor < 0 ? quotient - 1 : quotient);
}

}  // namespace

fake_font_engine::fake_font_engine(std::vector<std::string> families) : families_(std::move(families)) {
  // Sorted first because unique drops only neighbouring duplicates.
  std::sort(families_.begin(), families_.end());
  families_.erase(std::unique(families_.begin(), families_.end()), families_.end());
}

std::vector<std::string> fake_font_engine::installed_font_families() { return families_; }

std::optional<font_metrics> fake_font_engine::text_metrics(const font_description& font) {
  const int em = em_of(font);
  font_metrics metrics;
  metrics.ascent = std::max(1, scaled(800, em));
  metrics.descent = scaled(200, em);
  metrics.height = metrics.ascent + metrics.descent;
  metrics.average_char_width = font.average_width > 0 ? font.average_width : std::max(1, scaled(500, em));
  return metrics;
}

std::optional<glyph_metrics> fake_font_engine::glyph(const font_description& font, char32_t code) {
  const fake_glyph_row* const row = fake_glyph_row_of(code);
  // Codes 33 to 255 without a row use the default glyph; other codes without one have no glyph.
  if (row == nullptr && (code < 33 || code > 255)) {
    return std::nullopt;
  }
  const fake_glyph_row& g = row != nullptr ? *row : fake_default_glyph;
  const int em = em_of(font);
  const int extra = font.bold ? bold_extra_width : 0;
  // Horizontal values follow the average width of a stretched font.
  const auto horizontal = [&](int units) {
    // With an average width set, the em no longer affects widths: 600 units at an average width of
    // 10 give 600 * 10 / 500 = 12 pixels.
    return font.average_width > 0 ? scaled(units, font.average_width, natural_average_width) : scaled(units, em);
  };
  glyph_metrics metrics;
  metrics.advance = horizontal(g.advance + extra);
  // A glyph without ink reports just its advance.
  if (g.black_box_x == 0 || g.black_box_y == 0) {
    return metrics;
  }
  metrics.origin_x = horizontal(g.origin_x);
  metrics.origin_y = scaled(g.origin_y, em);
  // At least one pixel, so that a glyph with ink does not shrink to an empty box at small sizes.
  metrics.black_box_x = std::max(1, horizontal(g.black_box_x + extra));
  metrics.black_box_y = std::max(1, scaled(g.black_box_y, em));
  return metrics;
}

}  // namespace platform
