#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pictures/equation_data/picture_data_svg.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_outlines.h"

namespace {

std::string without_line_ends(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '\n' && c != '\r') out.push_back(c);
  }
  return out;
}

}  // namespace

// Reads the input as an SVG picture's data comment and as an outline resource: whatever is found
// lies inside the input as it stands, line ends aside, whatever encoding the input declares; and
// nothing else is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string found;
  if (svg_read_equation_data(text, found) &&
      without_line_ends(text).find("QJFDATA" + found + "-->") == std::string::npos) {
    std::abort();
  }
  for (const auto& [code, outline] : read_svg_outlines(text)) {
    if (code == 0 || outline.empty() || text.find(outline) == std::string_view::npos) std::abort();
  }
  return 0;
}
