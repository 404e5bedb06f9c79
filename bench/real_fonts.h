/*
 * Puts a real font engine and a separate application state in place of the current ones for as
 * long as the object lives, passing the other services through.
 */
#pragma once

#include <memory>

#include "platform/app_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/services.h"

// The real font engine installed over the default services for one benchmark.
class installed_engine {
 public:
  installed_engine() : engine_(std::make_unique<platform::freetype_font_engine>(VELMORANT_FONT_DIR)) {}

 private:
  std::unique_ptr<platform::freetype_font_engine> engine_;
  platform::app_state state_;
  const platform::services& base_ = platform::current_services();
  // Must stay the last member: it uses those above.
  platform::services_override installed_{platform::services{base_.app_profile, base_.prompter, base_.clock_source,
                                                            base_.folder_source, state_, *engine_}};
};
