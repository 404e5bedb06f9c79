#pragma once

#include "platform/app_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/services.h"

// The real fonts pictures are drawn with and a state of its own, installed over the current
// services for the object's life.
class real_font_services {
 protected:
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  platform::app_state state;

 private:
  const platform::services& base_ = platform::current_services();
  platform::services_override installed_{platform::services{base_.app_profile, base_.prompter, base_.clock_source,
                                                            base_.folder_source, state, fonts}};
};
