#include <cstddef>
#include <cstdint>

#include "core/mybufferinputstream.h"
#include "model/ceq_free.h"
#include "model/ceqn_import_mgr.h"
#include "platform/app_state.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"

// Reads the input as a whole document with the version question enabled; any input must end in
// a tree or in null, without a crash or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state state;
  state.settings.alert_diff_format = 1;
  const platform::services_override installed{platform::services{profile, prompt, clock, folders, state}};

  static constexpr std::uint8_t no_bytes[1] = {};
  mybufferinputstream stream(size == 0 ? no_bytes : data, static_cast<std::uint32_t>(size));
  ceqn_import_mgr reader;
  ceq_free(reader.import_document(&stream, 0));
  return 0;
}
