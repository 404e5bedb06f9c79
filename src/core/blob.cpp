#include "core/blob.h"

#include "core/blob_crc32.h"

#include <algorithm>
#include <climits>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr std::uint8_t signature_0 = 0x1F;
constexpr std::uint8_t signature_1 = 0x8B;
constexpr std::size_t header_size = 6;  // signature and length field
constexpr std::size_t crc_size = 4;
// The length field counts the data plus the framing around it.
constexpr std::uint32_t framing_size = header_size + crc_size;
constexpr int compression_level = 6;
constexpr int raw_deflate_window_bits = -15;  // 32 KB window, no zlib or gzip wrapper
constexpr int memory_level = 8;
// DEFLATE cannot expand its input more than this (a 258-byte match costs at least 2 bits).
constexpr std::uint32_t max_inflate_ratio = 1032;

void store_u32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint32_t load_u32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// One zlib stream of each kind per thread, reset for every call: starting a deflate stream
// allocates about 270 KB, which the C library hands back to the system when it is freed, so a
// stream made per call pays system calls and page faults each time.
class deflate_stream {
 public:
  deflate_stream() = default;
  deflate_stream(const deflate_stream&) = delete;
  deflate_stream& operator=(const deflate_stream&) = delete;
  ~deflate_stream() {
    if (ready_) deflateEnd(&z_);
  }
  // The stream ready for new data; null when zlib cannot start one.
  z_stream* reset() {
    if (ready_) {
      if (deflateReset(&z_) == Z_OK) return &z_;
      deflateEnd(&z_);
      ready_ = false;
    }
    z_ = z_stream{};
    ready_ = deflateInit2(&z_, compression_level, Z_DEFLATED, raw_deflate_window_bits, memory_level,
                          Z_DEFAULT_STRATEGY) == Z_OK;
    return ready_ ? &z_ : nullptr;
  }

 private:
  z_stream z_{};
  bool ready_ = false;
};

class inflate_stream {
 public:
  inflate_stream() = default;
  inflate_stream(const inflate_stream&) = delete;
  inflate_stream& operator=(const inflate_stream&) = delete;
  ~inflate_stream() {
    if (ready_) inflateEnd(&z_);
  }
  z_stream* reset() {
    if (ready_) {
      if (inflateReset(&z_) == Z_OK) return &z_;
      inflateEnd(&z_);
      ready_ = false;
    }
    z_ = z_stream{};
    ready_ = inflateInit2(&z_, raw_deflate_window_bits) == Z_OK;
    return ready_ ? &z_ : nullptr;
  }

 private:
  z_stream z_{};
  bool ready_ = false;
};

thread_local deflate_stream packer;
thread_local inflate_stream unpacker;

}  // namespace

std::unique_ptr<blob_holder_t> blob_pack(const void* data, std::size_t length, int* out_length) {
  *out_length = 0;
  if ((data == nullptr && length != 0) || length > blob_max_unpacked_size) {
    return nullptr;
  }
  try {
    z_stream* const stream = packer.reset();
    if (stream == nullptr) return nullptr;
    z_stream& z = *stream;
    const uLong bound = deflateBound(&z, static_cast<uLong>(length));
    auto holder = std::make_unique<blob_holder_t>();
    std::vector<std::uint8_t>& buffer = holder->buffer;
    buffer.resize(header_size + bound + crc_size + 1);
    buffer[0] = signature_0;
    buffer[1] = signature_1;
    store_u32(buffer.data() + 2, static_cast<std::uint32_t>(length) + framing_size);

    z.next_in = static_cast<const Bytef*>(data);
    z.avail_in = static_cast<uInt>(length);
    z.next_out = buffer.data() + header_size;
    z.avail_out = static_cast<uInt>(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
      return nullptr;
    }
    const std::size_t total = header_size + z.total_out + crc_size;
    store_u32(buffer.data() + header_size + z.total_out, blob_crc32(data, length));
    // The buffer keeps its spare room: trimming it would allocate and copy the blob once more.
    buffer.resize(total + 1);
    *out_length = static_cast<int>(total);
    return holder;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<blob_holder_t> blob_unpack(const void* data, std::size_t size, int* out_length) {
  *out_length = 0;
  if (data == nullptr || size < framing_size) {
    return nullptr;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (bytes[0] != signature_0 || bytes[1] != signature_1) {
    return nullptr;
  }
  const std::uint32_t length_field = load_u32(bytes + 2);
  if (length_field < framing_size || length_field - framing_size > blob_max_unpacked_size) {
    return nullptr;
  }
  const std::uint32_t unpacked_length = length_field - framing_size;
  // Refuse, before allocating, a length the data could not inflate to.
  if ((unpacked_length + max_inflate_ratio - 1) / max_inflate_ratio > size - framing_size) {
    return nullptr;
  }
  try {
    z_stream* const stream = unpacker.reset();
    if (stream == nullptr) return nullptr;
    z_stream& z = *stream;
    auto holder = std::make_unique<blob_holder_t>();
    std::vector<std::uint8_t>& buffer = holder->buffer;
    buffer.resize(std::size_t{length_field} + 1);

    // The DEFLATE data must leave room for the CRC after it.
    const auto deflate_room =
        static_cast<uInt>(std::min<std::size_t>(size - framing_size, UINT_MAX));
    z.next_in = bytes + header_size;
    z.avail_in = deflate_room;
    z.next_out = buffer.data();
    // One byte beyond the declared length shows data longer than the field says without
    // inflating all of it.
    z.avail_out = unpacked_length + 1;
    if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.total_out != unpacked_length) {
      return nullptr;
    }
    const std::uint8_t* const crc_field = bytes + header_size + (deflate_room - z.avail_in);
    if (load_u32(crc_field) != blob_crc32(buffer.data(), unpacked_length)) {
      return nullptr;
    }
    *out_length = static_cast<int>(length_field);
    return holder;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
