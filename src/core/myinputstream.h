#pragma once

#include <cstdint>
#include <string_view>

// Codes thrown (as unsigned long) by byte input streams.
inline constexpr unsigned long stream_error_no_buffer = 3;
inline constexpr unsigned long stream_error_end_of_data = 4;

// A forward-reading byte source. Running out of data throws stream_error_end_of_data, so
// recursive readers need no end checks of their own.
//
// The bytes not yet read lie in a window that the stream sets; the byte-wise reads the scanners
// make stay inline over it, and only a read past its end calls the stream.
class myinputstream {
 public:
  myinputstream() = default;
  myinputstream(const myinputstream&) = delete;
  myinputstream& operator=(const myinputstream&) = delete;
  virtual ~myinputstream() = default;

  virtual void reset() = 0;
  virtual void close() = 0;
  virtual void rewind() = 0;
  virtual std::uint32_t read(void* dst, std::uint32_t n) = 0;
  virtual void skip(std::uint32_t n) = 0;

  std::uint32_t available() const { return static_cast<std::uint32_t>(end_ - next_); }
  // The bytes not yet read that the window holds.
  std::string_view window() const { return {reinterpret_cast<const char*>(next_), available()}; }
  std::uint8_t peek() const {
    if (next_ == end_) throw_past_end();
    return *next_;
  }
  std::uint8_t get() {
    if (next_ == end_) throw_past_end();
    return *next_++;
  }

 protected:
  // A read at the end of the window: throws the stream's code for it.
  [[noreturn]] virtual void throw_past_end() const = 0;

  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
};
