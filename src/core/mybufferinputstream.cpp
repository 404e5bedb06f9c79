#include "core/mybufferinputstream.h"

#include <algorithm>
#include <cstring>

mybufferinputstream::mybufferinputstream(const void* data, std::uint32_t size) { open(data, size); }

mybufferinputstream::mybufferinputstream(const mystring& text)
    : mybufferinputstream(text.view().data(), text.length()) {}

void mybufferinputstream::open(const void* data, std::uint32_t size) {
  if (data == nullptr) {
    throw stream_error_no_buffer;
  }
  data_ = static_cast<const std::uint8_t*>(data);
  size_ = size;
  position_ = 0;
}

void mybufferinputstream::reset() {
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
}

void mybufferinputstream::close() { reset(); }

void mybufferinputstream::rewind() {
  require_block();
  position_ = 0;
}

std::uint32_t mybufferinputstream::available() const { return size_ - position_; }

std::uint8_t mybufferinputstream::peek() const {
  require_data();
  return data_[position_];
}

std::uint8_t mybufferinputstream::get() {
  const std::uint8_t byte = peek();
  ++position_;
  return byte;
}

std::uint32_t mybufferinputstream::read(void* dst, std::uint32_t n) {
  require_block();
  if (dst == nullptr || n == 0) {
    return 0;
  }
  require_data();
  const std::uint32_t count = std::min(n, available());
  std::memcpy(dst, data_ + position_, count);
  position_ += count;
  return count;
}

void mybufferinputstream::skip(std::uint32_t n) {
  require_data();
  position_ += std::min(n, available());
}

void mybufferinputstream::require_block() const {
  if (data_ == nullptr) {
    throw stream_error_no_buffer;
  }
}

void mybufferinputstream::require_data() const {
  require_block();
  if (position_ == size_) {
    throw stream_error_end_of_data;
  }
}
