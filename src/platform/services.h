#pragma once

#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/font_engine.h"
#include "platform/key_state.h"
#include "platform/profile.h"
#include "platform/prompt.h"

namespace platform {

// How the engine reaches the platform: one record of references to the installed implementations
// and the process-wide state, read through current_services().
//
// Until something is installed, current_services() answers inert defaults: an in-memory profile,
// a scripted prompt that records messages, the system clock, a keyboard with no key down, folders that name nothing (so no
// folder is created anywhere), fresh state and the fixed-metrics font engine (so that nothing
// measured depends on the fonts of the machine). The application installs its own record at start
// with a services_override that lives as long as the program; a test installs its doubles the
// same way for its own scope. Overrides nest and must end in the reverse order of their making.
struct services {
  services(profile& profile_store, prompt& prompt_source, clock& clock_in_use, folders& folders_in_use,
           app_state& state_in_use, font_engine& font_source = inert_font_engine(),
           key_state& keys_in_use = inert_key_state());

  profile& app_profile;
  prompt& prompter;
  clock& clock_source;
  folders& folder_source;
  app_state& state;
  font_engine& fonts;  // measures every font and glyph of the engine (the display's fonts)
  key_state& keys;     // Shift, Ctrl, Alt, Caps Lock and the Application key as the user holds them

  // The fixed-metrics engine of the defaults, shared by every record that names no engine.
  static font_engine& inert_font_engine();
  // A keyboard with no key down, shared by every record that names none.
  static key_state& inert_key_state();
};

// The record of the calling thread: its own when a thread_services_override is in force on it,
// else the process's.
const services& current_services();

class services_override {
 public:
  explicit services_override(const services& replacement);
  ~services_override();
  services_override(const services_override&) = delete;
  services_override& operator=(const services_override&) = delete;

 private:
  const services installed_;
  const services* previous_;
};

// A record for the calling thread alone, for the thread's lifetime or shorter: a worker that
// converts beside the main thread gets its own font engine and state this way.
class thread_services_override {
 public:
  explicit thread_services_override(const services& replacement);
  ~thread_services_override();
  thread_services_override(const thread_services_override&) = delete;
  thread_services_override& operator=(const thread_services_override&) = delete;

 private:
  const services installed_;
  const services* previous_;
};

}  // namespace platform
