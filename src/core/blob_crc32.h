#pragma once

#include <cstddef>
#include <cstdint>

// The standard CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR all ones),
// equal to zlib's crc32 but folded with carry-less multiplication where the processor has it.
std::uint32_t blob_crc32(const void* data, std::size_t length);
