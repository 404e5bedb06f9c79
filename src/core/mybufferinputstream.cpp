/*
 * Reads from a borrowed block through three pointers: data_ marks its start, next_ the read
 * position and end_ the limit, with a null data_ meaning no block. open sets all three and reset
 * clears them; reading, skipping and rewinding check them first and throw a stream error when the
 * check fails.
 */
#include "core/mybufferinputstream.h"

#include <algorithm>
#include <cstring>

mybufferinputstream::mybufferinputstream(const void* data, std::uint32_t size) { open(data, size); }

mybufferinputstream::mybufferinputstream(const mystring& text)
    : mybufferinputstream(text.view().data(), text.length()) {}

void mybufferinputstream::open(const void* data, std::uint32_t size) {
  // Checked before any pointer changes, so a failed open leaves the earlier block and position in
  // place.
  if (data == nullptr) {
    throw stream_error_no_buffer;
  }
  data_ = static_cast<const std::uint8_t*>(data);
  next_ = data_;
  end_ = data_ + size;
}

void mybufferinputstream::reset() {
  data_ = nullptr;
  next_ = nullptr;
  end_ = nullptr;
}

void mybufferinputstream::close() { reset(); }

void mybufferinputstream::rewind() {
  require_block();
  next_ = data_;
}

std::uint32_t mybufferinputstream::read(void* dst, std::uint32_t n) {
  require_block();
  // Tested before require_data, so asking for 0 bytes at the end of the block gives 0 instead of
  // throwing.
  if (dst == nullptr || n == 0) {
    return 0;
  }
  require_data();
  // With 3 bytes left, a read of 10 copies 3 and returns 3; the next read throws
  // stream_error_end_of_data.
  const std::uint32_t count = std::min(n, available());
  std::memcpy(dst, next_, count);
  next_ += count;
  return count;
}

void mybufferinputstream::skip(std::uint32_t n) {
  // Unlike read, this throws at the end of the block even when n is 0.
  require_data();
  next_ += std::min(n, available());
}

void mybufferinputstream::throw_past_end() const {
  throw data_ == nullptr ? stream_error_no_buffer : stream_error_end_of_data;
}

void mybufferinputstream::require_block() const {
  if (data_ == nullptr) {
    throw stream_error_no_buffer;
  }
}

void mybufferinputstream::require_data() const {
  require_block();
  if (next_ == end_) {
    throw stream_error_end_of_data;
  }
}
