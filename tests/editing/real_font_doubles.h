#pragma once

#include "platform/freetype_font_engine.h"
#include "platform/platform_doubles.h"
#include "platform/services.h"

// The test doubles with the fonts the window draws with, installed for the object's life: layouts
// and pixels as the screen has them.
struct real_font_doubles {
  installed_doubles doubles;
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  platform::services_override installed{
      platform::services{doubles.profile, doubles.prompt, doubles.clock, doubles.folders, doubles.state, fonts}};
};
