#pragma once

#include <cstddef>
#include <cstdint>

// A little-endian read cursor over memory somebody else owns. The fixed-size reads and a seek
// outside the block throw std::out_of_range, which the Word readers catch as damaged data.
class CByteStream {
 public:
  CByteStream(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  // origin 0: from the start, 1: from the position, 2: back from the end.
  void Seek(std::int64_t offset, int origin);
  std::size_t Tell() const { return position; }
  std::size_t Size() const { return size; }
  std::size_t Left() const { return size - position; }
  // Copies min(count, bytes left) bytes and answers how many.
  std::size_t Read(std::uint8_t* destination, std::size_t count);
  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  // Moves over count bytes; throws when fewer are left.
  void Skip(std::size_t count);

 private:
  void Need(std::size_t count) const;

  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};
