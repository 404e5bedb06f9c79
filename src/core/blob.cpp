#include "core/blob.h"

#include "core/blob_crc32.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <string_view>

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

// Room a sync flush may need beyond deflateBound: the empty stored block that aligns the end.
constexpr std::size_t sync_flush_room = 16;

// Appends the raw DEFLATE of one section, compressed on its own from a fresh stream. A section that
// others follow ends byte-aligned without a final block (a sync flush), so sections joined end to
// end form one stream; the last section ends it.
bool deflate_section(const std::uint8_t* data, std::size_t length, bool last, std::vector<std::uint8_t>& out) {
  z_stream* const stream = packer.reset();
  if (stream == nullptr) return false;
  z_stream& z = *stream;
  const std::size_t start = out.size();
  const std::size_t room = deflateBound(&z, static_cast<uLong>(length)) + (last ? 0 : sync_flush_room);
  out.resize(start + room);
  z.next_in = data;
  z.avail_in = static_cast<uInt>(length);
  z.next_out = out.data() + start;
  z.avail_out = static_cast<uInt>(room);
  const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  // After a sync flush, output room left over shows that the flush completed.
  if (last ? result != Z_STREAM_END : result != Z_OK || z.avail_in != 0 || z.avail_out == 0) {
    return false;
  }
  out.resize(start + z.total_out);
  return true;
}

// Compressed shared sections met before, most recent first, so that a section many inputs share is
// compressed once per thread.
class section_cache {
 public:
  // The compressed form of the section, compressed now unless it was met before; null when
  // compression failed.
  const std::vector<std::uint8_t>* packed(std::string_view section) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [section](const entry& e) { return e.section == section; });
    if (found != entries_.end()) {
      std::rotate(entries_.begin(), found, found + 1);
      return &entries_.front().packed;
    }
    entry made{std::string(section), {}};
    if (!deflate_section(reinterpret_cast<const std::uint8_t*>(section.data()), section.size(), false, made.packed)) {
      return nullptr;
    }
    if (entries_.size() == capacity) entries_.pop_back();
    entries_.insert(entries_.begin(), std::move(made));
    return &entries_.front().packed;
  }

 private:
  struct entry {
    std::string section;
    std::vector<std::uint8_t> packed;
  };
  static constexpr std::size_t capacity = 4;
  std::vector<entry> entries_;
};

thread_local section_cache shared_sections;

// Packs the data as up to three sections: before the shared range, the shared range (from the
// cache), and the rest, which ends the stream. An empty range packs the data as one section.
std::unique_ptr<blob_holder_t> pack_sections(const void* data, std::size_t length, std::size_t shared_begin,
                                             std::size_t shared_end, int* out_length) {
  *out_length = 0;
  if ((data == nullptr && length != 0) || length > blob_max_unpacked_size || shared_begin > shared_end ||
      shared_end > length) {
    return nullptr;
  }
  const auto* const bytes = static_cast<const std::uint8_t*>(data);
  try {
    auto holder = std::make_unique<blob_holder_t>();
    std::vector<std::uint8_t>& buffer = holder->buffer;
    // Room for every section's bound, so that compressing in place never moves the buffer.
    buffer.reserve(header_size + compressBound(static_cast<uLong>(length)) + 3 * sync_flush_room + crc_size + 1);
    buffer.resize(header_size);
    buffer[0] = signature_0;
    buffer[1] = signature_1;
    store_u32(buffer.data() + 2, static_cast<std::uint32_t>(length) + framing_size);
    std::size_t rest = 0;
    if (shared_begin != shared_end) {
      if (shared_begin != 0 && !deflate_section(bytes, shared_begin, false, buffer)) return nullptr;
      const std::vector<std::uint8_t>* const shared = shared_sections.packed(
          std::string_view(reinterpret_cast<const char*>(bytes) + shared_begin, shared_end - shared_begin));
      if (shared == nullptr) return nullptr;
      buffer.insert(buffer.end(), shared->begin(), shared->end());
      rest = shared_end;
    }
    if (!deflate_section(bytes + rest, length - rest, true, buffer)) return nullptr;
    const std::size_t total = buffer.size() + crc_size;
    buffer.resize(total + 1);
    store_u32(buffer.data() + total - crc_size, blob_crc32(data, length));
    *out_length = static_cast<int>(total);
    return holder;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<blob_holder_t> blob_pack(const void* data, std::size_t length, int* out_length) {
  return pack_sections(data, length, 0, 0, out_length);
}

std::unique_ptr<blob_holder_t> blob_pack_shared(const void* data, std::size_t length, std::size_t shared_begin,
                                                std::size_t shared_end, int* out_length) {
  return pack_sections(data, length, shared_begin, shared_end, out_length);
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
