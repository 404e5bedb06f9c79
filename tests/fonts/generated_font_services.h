#pragma once

// Test doubles for every service but the font engine, which measures with the generated fonts;
// installed for the object's lifetime.

#include "fonts/font_map.h"
#include "platform/app_state.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/freetype_font_engine.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"

namespace velmorant_test {

struct generated_font_services {
  platform::freetype_font_engine fonts{font_dir()};
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state state;
  platform::services_override installed{platform::services{profile, prompt, clock, folders, state, fonts}};
};

}  // namespace velmorant_test
