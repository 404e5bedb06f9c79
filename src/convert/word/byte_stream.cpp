/*
 * Checks each move against the block before the position changes, so the position stays within the
 * size and a call that throws leaves the cursor where it was. Multi-byte values are put together
 * byte by byte, independent of the host's byte order and alignment.
 */
#include "convert/word/byte_stream.h"

#include <cstring>
#include <stdexcept>

void CByteStream::Seek(std::int64_t offset, int origin) {
  std::int64_t base = 0;
  if (origin == 1) base = static_cast<std::int64_t>(position);
  if (origin == 2) base = static_cast<std::int64_t>(size);
  // From the end, a positive offset counts backwards: size 100 and offset 10 give 90. A target
  // equal to the size is allowed and leaves nothing to read.
  const std::int64_t target = origin == 2 ? base - offset : base + offset;
  if (target < 0 || target > static_cast<std::int64_t>(size)) throw std::out_of_range("seek outside the data");
  position = static_cast<std::size_t>(target);
}

std::size_t CByteStream::Read(std::uint8_t* destination, std::size_t count) {
  const std::size_t copied = count < Left() ? count : Left();
  if (copied > 0) std::memcpy(destination, data + position, copied);
  position += copied;
  return copied;
}

std::uint8_t CByteStream::ReadU8() {
  Need(1);
  return data[position++];
}

std::uint16_t CByteStream::ReadU16() {
  Need(2);
  const auto value = static_cast<std::uint16_t>(data[position] | data[position + 1] << 8);
  position += 2;
  return value;
}

std::uint32_t CByteStream::ReadU32() {
  Need(4);
  const std::uint32_t value = std::uint32_t{data[position]} | std::uint32_t{data[position + 1]} << 8 |
                              std::uint32_t{data[position + 2]} << 16 | std::uint32_t{data[position + 3]} << 24;
  position += 4;
  return value;
}

void CByteStream::Skip(std::size_t count) {
  Need(count);
  position += count;
}

void CByteStream::Need(std::size_t count) const {
  // Comparing with Left() avoids position + count, which could overflow for a huge count.
  if (count > Left()) throw std::out_of_range("read past the end of the data");
}
