/*
 * Measures a font through the platform's font service: a description is built from the font and
 * zoom, and its metrics are stored or, on failure, only the ascent is seen to.
 */
#include <optional>

#include "core/measure_font.h"
#include "core/myfont.h"
#include "platform/services.h"

bool myfont::measure(std::int32_t zoom_percent) {
  // Whole-font metrics ask for the engine's default quality.
  const platform::font_description font = measuring_font(*this, zoom_percent, 0);
  const std::optional<platform::font_metrics> metrics = platform::current_services().fonts.text_metrics(font);
  if (!metrics) {
    keep_ascent_positive(*this, font);
    return false;
  }
  store_metrics(*this, *metrics);
  return true;
}
