#include <cstddef>
#include <cstdint>

#include "core/mybufferinputstream.h"
#include "model/ceq_free.h"
#include "model/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

// Reads the input as a whole document with the version question enabled; any input must end in
// a tree or in null, without a crash or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  installed_doubles doubles;
  doubles.state.settings.alert_diff_format = 1;

  static constexpr std::uint8_t no_bytes[1] = {};
  mybufferinputstream stream(size == 0 ? no_bytes : data, static_cast<std::uint32_t>(size));
  ceqn_import_mgr reader;
  ceq_free(reader.import_document(&stream, 0));
  return 0;
}
