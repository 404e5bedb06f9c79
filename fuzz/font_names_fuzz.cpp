#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pictures/eps/cepsf_fontname.h"

// The font catalogue reads the naming tables of every font file in the font folders; the first
// byte picks the kind the rest is read as.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::string_view kinds[] = {"ttf", "ttc", "otf"};
  const std::string_view kind = kinds[data[0] % 3];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const auto& face : read_font_faces(bytes, kind)) {
    if (const epsf_fontinfo_t* best = face->best()) (void)best->postscript.size();
    (void)face->style();
  }
  return 0;
}
