#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/clipboard/cdata_object_translator.h"
#include "app/clipboard/mime_clipboard.h"
#include "app/program/open_request.h"
#include "app/view/view_rules.h"
#include "fuzz_require.h"
#include "platform/clipboard.h"

// What reaches the window from other programs: bytes on the open-request socket, dropped file
// lists, committed input-method text and an embedded object's blocks. The first byte picks how
// the rest is split into pieces, so that requests and objects arrive in parts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cut = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  open_request_reader reader;
  for (std::size_t at = 0; at < bytes.size(); at += cut) {
    for (const std::string& path : reader.feed(bytes.substr(at, cut))) {
      require(!path.empty() && path.front() == '/' && path.size() < max_open_request_line);
      require(path.find('\n') == std::string::npos);
    }
  }
  for (const std::string& path : local_paths_of_uri_list(bytes)) require(path.find('\0') == std::string::npos);
  for (const input_step& step : input_method_steps(bytes)) require(step.line_break || step.character != 0);

  const CDataObjectTranslator translator;
  std::string out;
  if (translator.ExtractQjfText(bytes, out) == 1) require(out.starts_with("\\INFORMATION") && out.ends_with('}'));
  require(find_mtef_data(bytes).size() <= bytes.size());
  platform::memory_clipboard object;
  object.set("Object Descriptor", bytes.substr(0, std::min<std::size_t>(bytes.size(), 52 + cut * 2)));
  object.set("Embedded Object", bytes);
  translator.Translate(&object, out);
  return 0;
}
