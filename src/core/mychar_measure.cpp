/*
 * Measures a character with the font engine and stores the result in it. measure maps the code by
 * face first, while measure_character passes it on unmapped; both end in measure_planned, which
 * never changes the code.
 */
#include <optional>

#include "core/measure_font.h"
#include "core/measure_dash_codes.h"
#include "core/mychar.h"
#include "platform/font_engine_measure.h"
#include "platform/services.h"

namespace {

bool measure_planned(mychar& c, std::int32_t zoom_percent, const measured_code& plan) {
  const platform::services& services = platform::current_services();
  platform::font_engine& engine = services.fonts;
  // A character asks for the quality of the "AntiAliasingOFF" setting.
  const platform::font_description font = measuring_font(c, zoom_percent, services.state.settings.anti_aliasing_off);
  const std::optional<platform::measured_char> measured = platform::measure_char(engine, font, plan.glyph);
  // Leaves before anything is stored, so the advance, bearing and glyph box keep their old values
  // and only the ascent may change.
  if (!measured) {
    keep_ascent_positive(c, font);
    return false;
  }
  store_metrics(c, measured->metrics);
  c.advance = measured->advance;
  c.bearing = measured->bearing;
  myrect box(measured->glyph_box.left, measured->glyph_box.top, measured->glyph_box.right, measured->glyph_box.bottom);
  // A dash of fixed width: the letter's advance, bearing and ink width, the dash's own height.
  if (plan.width_from != 0) {
    // Only horizontal values come from the letter: 464 keeps the hyphen's top and bottom but takes
    // the advance, origin and ink width of n. If the letter's metrics cannot be had, the hyphen's
    // own stay and the call still succeeds.
    if (const std::optional<platform::glyph_metrics> letter = engine.glyph(font, plan.width_from)) {
      c.advance = letter->advance;
      c.bearing = letter->origin_x;
      box.right = letter->black_box_x;
    }
  }
  c.set_glyph_box(box);
  return true;
}

}  // namespace

bool mychar::measure(std::int32_t zoom_percent) {
  return measure_planned(*this, zoom_percent, measured_code_of(code, face.view()));
}

// A width code of 0 skips the letter step, so 208 is measured as glyph 208 in every face.
bool mychar::measure_character(std::int32_t zoom_percent) { return measure_planned(*this, zoom_percent, {code, 0}); }
