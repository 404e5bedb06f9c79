#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pictures/eps/eps_type42.h"

// An EPS picture carries the font files its faces come from; the first byte picks the face of a
// collection, the rest is read as the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto font = eps_type42_font(bytes, data[0] % 4, "Fuzz")) (void)font->size();
  return 0;
}
