/*
 * Keeps two pointers to the services record in force, one for the process and one per thread, and
 * looks them up thread first, then process, then built-in defaults. Each override copies the
 * record it is given, saves the pointer it replaces and puts it back when destroyed, so overrides
 * form a stack. The copy holds references only, so the implementations behind it must outlive the
 * override.
 */
#include "platform/services.h"

#include "platform/fake_font_engine.h"
#include "platform/fixed_folders.h"
#include "platform/fixed_key_state.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/system_time_clock.h"

namespace platform {

namespace {

// One record made at first use, so that each later lookup (measuring asks for every glyph)
// passes a single guard.
struct default_record {
  memory_profile store;
  scripted_prompt prompter;
  system_time_clock clock_source;
  fixed_folders folder_source;
  app_state state;
  // Declared last because members are built in order and this one binds references to those above.
  const services defaults{store, prompter, clock_source, folder_source, state};
};

const services& default_services() {
  static default_record record;
  return record.defaults;
}

// Not atomic, so changing it while another thread reads it is a data race; the thread pointer
// below has no such limit.
const services* active = nullptr;
thread_local const services* thread_active = nullptr;

}  // namespace

services::services(profile& profile_store, prompt& prompt_source, clock& clock_in_use, folders& folders_in_use,
                   app_state& state_in_use, font_engine& font_source, key_state& keys_in_use)
    : app_profile(profile_store),
      prompter(prompt_source),
      clock_source(clock_in_use),
      folder_source(folders_in_use),
      state(state_in_use),
      fonts(font_source),
      keys(keys_in_use) {}

font_engine& services::inert_font_engine() {
  static fake_font_engine engine;
  return engine;
}

key_state& services::inert_key_state() {
  static fixed_key_state keyboard;
  return keyboard;
}

const services& current_services() {
  if (thread_active != nullptr) return *thread_active;
  return active != nullptr ? *active : default_services();
}

services_override::services_override(const services& replacement)
    : installed_(replacement), previous_(active) {
  active = &installed_;
}

services_override::~services_override() { active = previous_; }

thread_services_override::thread_services_override(const services& replacement)
    : installed_(replacement), previous_(thread_active) {
  thread_active = &installed_;
}

thread_services_override::~thread_services_override() { thread_active = previous_; }

}  // namespace platform
