#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/blob.h"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// Packs length bytes and requires the blob to unpack to the same bytes followed by zeros.
void require_round_trip(const std::uint8_t* data, std::size_t length) {
  int packed_length = 0;
  const auto packed = blob_pack(data, length, &packed_length);
  require(packed != nullptr);
  int unpacked_length = 0;
  const auto unpacked =
      blob_unpack(packed->buffer.data(), static_cast<std::size_t>(packed_length), &unpacked_length);
  require(unpacked != nullptr && unpacked_length == static_cast<int>(length + 10));
  const auto& buffer = unpacked->buffer;
  require(buffer.size() > static_cast<std::size_t>(unpacked_length));
  require(length == 0 || std::equal(data, data + length, buffer.begin()));
  require(std::all_of(buffer.begin() + length, buffer.end(), [](auto b) { return b == 0; }));
}

}  // namespace

// Unpacks the input as a blob; whatever unpacks must pack and unpack again unchanged. The
// input itself must survive packing and unpacking too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int length = -1;
  const auto holder = blob_unpack(data, size, &length);
  if (holder) {
    require(length >= 10);
    require_round_trip(holder->buffer.data(), static_cast<std::size_t>(length) - 10);
  } else {
    require(length == 0);
  }
  require_round_trip(data, size);
  return 0;
}
