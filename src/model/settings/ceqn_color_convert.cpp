/*
 * Converts a colour's 16-bit components between models and to screen values and percentages.
 * Components become fractions for the arithmetic and are rounded when they become integers again.
 * A CMYK colour passes through 16-bit RGB on its way to screen values or lightness, while grey is
 * answered directly from its single level.
 */
#include "model/settings/ceqn_color_convert.h"

#include <algorithm>

#include "core/rounding.h"
#include "model/settings/ceqn_color.h"

namespace {

constexpr double component_max = 65535.0;

double unit(std::uint16_t component) { return component / component_max; }

int round_scaled(double fraction, double scale) {
  return round_to_int(static_cast<float>(fraction * scale));
}

// The clamp comes before the cast, as a rounded value outside 16 bits would wrap.
std::uint16_t to_component(double fraction) {
  return static_cast<std::uint16_t>(std::clamp(round_scaled(fraction, component_max), 0, 65535));
}

bool is_rgb_model(const color_unit_t& color) {
  return color.model == color_model_rgb || color.model == color_model_web_rgb;
}

// Any model but CMYK is read as RGB, so callers must deal with grey first: its level is in
// component 0 alone.
color_rgb16 rgb_of(const color_unit_t& color) {
  if (color.model == color_model_cmyk) {
    return color_cmyk_to_rgb(color.components[0], color.components[1], color.components[2],
                             color.components[3]);
  }
  return {color.components[0], color.components[1], color.components[2]};
}

}  // namespace

// Black is the ink shared by all three, taken out of each by plain subtraction, which
// color_cmyk_to_rgb undoes by adding it back. Full red gives c 0, m 65535, y 65535 and k 0; equal
// components of 32767 give k 32768 and no other ink.
color_cmyk16 color_rgb_to_cmyk(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  const double inv_r = 1.0 - unit(r);
  const double inv_g = 1.0 - unit(g);
  const double inv_b = 1.0 - unit(b);
  const double k = std::min({inv_r, inv_g, inv_b, 1.0});
  if (k >= 1.0) return {0, 0, 0, to_component(k)};
  return {to_component(std::clamp(inv_r - k, 0.0, 1.0)), to_component(std::clamp(inv_g - k, 0.0, 1.0)),
          to_component(std::clamp(inv_b - k, 0.0, 1.0)), to_component(k)};
}

color_rgb16 color_cmyk_to_rgb(std::uint16_t c, std::uint16_t m, std::uint16_t y, std::uint16_t k) {
  const double black = unit(k);
  return {to_component(1.0 - std::min(1.0, unit(c) + black)),
          to_component(1.0 - std::min(1.0, unit(m) + black)),
          to_component(1.0 - std::min(1.0, unit(y) + black))};
}

color_rgb8 color_to_rgb8(const color_unit_t& color) {
  if (color.model == color_model_gray) {
    const int level = round_scaled(unit(color.components[0]), 255.0);
    return {level, level, level};
  }
  const color_rgb16 rgb = rgb_of(color);
  return {round_scaled(unit(rgb.r), 255.0), round_scaled(unit(rgb.g), 255.0),
          round_scaled(unit(rgb.b), 255.0)};
}

color_cmyk_percent color_to_cmyk_percent(const color_unit_t& color) {
  if (color.model == color_model_gray) {
    // Grey 32767 is 50 percent light after rounding, hence 50 percent black.
    return {0, 0, 0, 100 - round_scaled(unit(color.components[0]), 100.0)};
  }
  color_cmyk16 cmyk{color.components[0], color.components[1], color.components[2],
                    color.components[3]};
  if (is_rgb_model(color)) cmyk = color_rgb_to_cmyk(color.components[0], color.components[1],
                                                      color.components[2]);
  return {round_scaled(unit(cmyk.c), 100.0), round_scaled(unit(cmyk.m), 100.0),
          round_scaled(unit(cmyk.y), 100.0), round_scaled(unit(cmyk.k), 100.0)};
}

color_gray_percent color_to_gray_percent(const color_unit_t& color) {
  int lightness = 0;
  if (color.model == color_model_gray) {
    lightness = round_scaled(unit(color.components[0]), 100.0);
  } else {
    const color_rgb16 rgb = rgb_of(color);
    // The weights sum to 1, so white comes out as 100. Full green gives lightness 59 and darkness
    // 41.
    const double weighted = 0.30 * rgb.r + 0.59 * rgb.g + 0.11 * rgb.b;
    lightness = round_scaled(weighted / component_max, 100.0);
  }
  return {100 - lightness, lightness};
}
