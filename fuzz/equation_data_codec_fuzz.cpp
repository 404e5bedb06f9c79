#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/equation_data_codec.h"
#include "fuzz_require.h"

// Decodes the input as framed or unframed text and extracts it as a marker-line container; the
// decoders must stay within the room their callers give, and what decodes must encode and decode
// back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(max_marked_input) + 1) {
    return 0;
  }
  const int length = static_cast<int>(size);
  const auto* text = reinterpret_cast<const char*>(data);

  // Exactly the room the codec states, so AddressSanitizer sees any write past it.
  std::vector<char> decoded(static_cast<std::size_t>(decoded_capacity(length)));
  const int count = decode_equation_data(text, decoded.data(), length);
  require(count >= 0 && count < decoded_capacity(length) && decoded[static_cast<std::size_t>(count)] == 0);
  const std::string_view bytes(decoded.data(), static_cast<std::size_t>(count));
  require(decode_equation_data(encode_equation_data(bytes)) == bytes);

  std::vector<char> extracted(size == 0 ? 1 : size);
  if (extract_marked_data(text, extracted.data(), length)) {
    const std::string_view marked(extracted.data());
    require(marked.size() < size);
    require(decode_equation_data(marked).size() <= marked.size());
  }
  return 0;
}
