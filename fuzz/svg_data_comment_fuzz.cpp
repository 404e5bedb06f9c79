#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pictures/equation_data/picture_data_svg.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_outlines.h"

// Reads the input as an SVG picture's data comment and as an outline resource: whatever is found
// lies inside the input, and nothing else is read. A comment's text comes back in the program's
// code page, so only from an ASCII input must it come back as it stands.
namespace {

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string found;
  if (svg_read_equation_data(text, found) && is_ascii(text) && text.find(found) == std::string_view::npos) {
    std::abort();
  }
  for (const auto& [code, outline] : read_svg_outlines(text)) {
    if (code == 0 || outline.empty() || text.find(outline) == std::string_view::npos) std::abort();
  }
  return 0;
}
