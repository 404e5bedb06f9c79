#pragma once

#include <cstdint>

// Codes thrown (as unsigned long) by byte input streams.
inline constexpr unsigned long stream_error_no_buffer = 3;
inline constexpr unsigned long stream_error_end_of_data = 4;

// A forward-reading byte source. Running out of data throws stream_error_end_of_data, so
// recursive readers need no end checks of their own.
class myinputstream {
 public:
  myinputstream() = default;
  myinputstream(const myinputstream&) = delete;
  myinputstream& operator=(const myinputstream&) = delete;
  virtual ~myinputstream() = default;

  virtual void reset() = 0;
  virtual void close() = 0;
  virtual void rewind() = 0;
  virtual std::uint32_t available() const = 0;
  virtual std::uint8_t get() = 0;
  virtual std::uint8_t peek() const = 0;
  virtual std::uint32_t read(void* dst, std::uint32_t n) = 0;
  virtual void skip(std::uint32_t n) = 0;
};
