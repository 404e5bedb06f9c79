#pragma once

#include <cstdint>

#include "core/myfont.h"
#include "platform/font_engine.h"

// The font a measuring call asks the font engine for: the face cut to its first 31 bytes (as
// UTF-8), the em height size * zoom / 100 + 0.5 truncated in single precision, weight and slant
// from the style bits, and the given font-quality code.
platform::font_description measuring_font(const myfont& font, std::int32_t zoom_percent, int quality);

// Stores the whole-font metrics that measuring read.
void store_metrics(myfont& font, const platform::font_metrics& metrics);

// After a font could not be made: the metrics stay as they were, but an ascent below 1 becomes the
// em height, since layouts divide by the ascent.
void keep_ascent_positive(myfont& font, const platform::font_description& measured);
