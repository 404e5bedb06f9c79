#include <optional>

#include "core/measure_font.h"
#include "core/measure_dash_codes.h"
#include "core/mychar.h"
#include "platform/font_engine_measure.h"
#include "platform/services.h"

bool mychar::measure(std::int32_t zoom_percent) {
  const platform::services& services = platform::current_services();
  platform::font_engine& engine = services.fonts;
  // A character asks for the quality of the "AntiAliasingOFF" setting.
  const platform::font_description font =
      measuring_font(*this, zoom_percent, services.state.settings.anti_aliasing_off);
  const measured_code plan = measured_code_of(code, face.view());
  const std::optional<platform::measured_char> measured = platform::measure_char(engine, font, plan.glyph);
  if (!measured) {
    keep_ascent_positive(*this, font);
    return false;
  }
  store_metrics(*this, measured->metrics);
  advance = measured->advance;
  bearing = measured->bearing;
  glyph_box_.set(measured->glyph_box.left, measured->glyph_box.top, measured->glyph_box.right,
                 measured->glyph_box.bottom);
  if (plan.width_from == 0) {
    return true;
  }
  // A dash of fixed width: the letter's advance, bearing and ink width, the dash's own height.
  if (const std::optional<platform::glyph_metrics> letter = engine.glyph(font, plan.width_from)) {
    advance = letter->advance;
    bearing = letter->origin_x;
    glyph_box_.right = letter->black_box_x;
  }
  return true;
}
