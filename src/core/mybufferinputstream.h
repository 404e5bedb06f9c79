#pragma once

#include <cstdint>

#include "core/myinputstream.h"
#include "core/mystring.h"

// Reads a memory block that the caller owns and keeps unchanged while the stream lives.
// Every operation but available throws stream_error_no_buffer once the block is forgotten.
class mybufferinputstream final : public myinputstream {
 public:
  // A null data pointer throws stream_error_no_buffer.
  mybufferinputstream(const void* data, std::uint32_t size);
  // Reads the string's bytes; an empty string is an empty block.
  explicit mybufferinputstream(const mystring& text);

  // Starts reading a new block from its first byte; a null pointer throws stream_error_no_buffer.
  void open(const void* data, std::uint32_t size);

  // Forgets the block.
  void reset() override;
  void close() override;
  void rewind() override;
  // Copies up to n bytes and gives how many; a null dst or n = 0 copies nothing.
  std::uint32_t read(void* dst, std::uint32_t n) override;
  // Moves on by n bytes, stopping at the end of the block.
  void skip(std::uint32_t n) override;

 private:
  [[noreturn]] void throw_past_end() const override;
  void require_block() const;
  void require_data() const;

  const std::uint8_t* data_ = nullptr;
};
