#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Largest amount of data a blob may carry (64 MiB). Packing refuses more, and unpacking refuses a
// length field that declares more, so a damaged or hostile field cannot demand a huge buffer.
inline constexpr std::uint32_t blob_max_unpacked_size = 64u * 1024 * 1024;

// The bytes of a packed or unpacked blob. A packed blob's buffer is its bytes plus one spare zero
// byte. An unpacked blob's buffer is the data followed by zero bytes up to one past the blob's
// length field, so text read with that length ends in zeros.
struct blob_holder_t {
  std::vector<std::uint8_t> buffer;
};

// Packs length bytes as 1F 8B, u32 length + 10, raw DEFLATE at level 6, u32 CRC-32 (fields
// little-endian). *out_length is set to 0, and on success to the blob's total length. Gives null
// when data is null with a nonzero length, when length exceeds blob_max_unpacked_size, or when
// compression or memory fails.
std::unique_ptr<blob_holder_t> blob_pack(const void* data, std::size_t length, int* out_length);

// Packs like blob_pack, but compresses the bytes [shared_begin, shared_end) on their own, as text
// that many inputs share (a document's settings section): their compressed form is kept per thread
// and reused when the same bytes come again. The parts before and after are compressed on their
// own too, and the three join into one valid DEFLATE stream that any reader unpacks; the blob
// depends only on the data and the range. An empty range packs as blob_pack does. Gives null,
// besides blob_pack's cases, when the range does not lie in the data.
std::unique_ptr<blob_holder_t> blob_pack_shared(const void* data, std::size_t length, std::size_t shared_begin,
                                                std::size_t shared_end, int* out_length);

// Unpacks a blob of at most size bytes (bytes after its CRC are ignored). *out_length is set to 0,
// and on success to the blob's length field, that is, the unpacked length + 10. Gives null for a
// wrong signature, a length field below 10, above the cap or beyond what the data could inflate
// to, a DEFLATE error, data that does not fit in size, a CRC mismatch, a length mismatch, or when
// memory fails.
std::unique_ptr<blob_holder_t> blob_unpack(const void* data, std::size_t size, int* out_length);
