#pragma once

#include "platform/app_state.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/fixed_key_state.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"

// A complete set of platform doubles (tests, fuzz targets), installed for the lifetime of the object.
struct installed_doubles {
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state state;
  platform::fixed_key_state keys;
  platform::services_override installed{
      platform::services{profile, prompt, clock, folders, state, platform::services::inert_font_engine(), keys}};
};
