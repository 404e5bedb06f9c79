#include "core/blob_crc32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

std::uint32_t zlib_crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
  return static_cast<std::uint32_t>(crc32_z(crc, data, length));
}

#if defined(__x86_64__)

// Folding for CRC-32 with PCLMULQDQ (Intel, "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ Instruction", 2009), in the bit-reflected domain. Independent 128-bit lanes hide
// the latency of the multiplication.
constexpr std::size_t lane_count = 4;
constexpr std::size_t block_size = lane_count * 16;

// x^n mod P, bit-reflected and shifted to 33 bits: the multiplier that moves a lane n bits on.
constexpr long long fold_constant(int n) {
  std::uint64_t remainder = 1;  // x^0, normal bit order
  for (int i = 0; i < n; ++i) {
    remainder <<= 1;
    if ((remainder & 0x100000000) != 0) {
      remainder ^= 0x104C11DB7;
    }
  }
  std::uint64_t reflected = 0;
  for (int bit = 0; bit < 32; ++bit) {
    reflected |= ((remainder >> bit) & 1) << (31 - bit);
  }
  return static_cast<long long>(reflected << 1);
}

constexpr int block_bits = static_cast<int>(block_size * 8);
constexpr long long fold_block_low = fold_constant(block_bits + 32);
constexpr long long fold_block_high = fold_constant(block_bits - 32);
constexpr long long fold_lane_low = fold_constant(128 + 32);
constexpr long long fold_lane_high = fold_constant(128 - 32);
constexpr long long fold_to_32 = fold_constant(64);
constexpr long long polynomial = 0x1db710641;  // P, reflected
constexpr long long barrett_mu = 0x1f7011641;  // x^64 / P, reflected

__attribute__((target("pclmul"))) __m128i fold(__m128i lane, __m128i constants, __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__m128i load(const std::uint8_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The running (not inverted) CRC after length bytes; length is at least one block and a
// multiple of 16.
__attribute__((target("pclmul"))) std::uint32_t folded_crc32(std::uint32_t crc,
                                                             const std::uint8_t* data,
                                                             std::size_t length) {
  __m128i lanes[lane_count];
  for (std::size_t i = 0; i < lane_count; ++i) {
    lanes[i] = load(data + 16 * i);
  }
  lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
  data += block_size;
  length -= block_size;

  const __m128i by_block = _mm_set_epi64x(fold_block_high, fold_block_low);
  for (; length >= block_size; data += block_size, length -= block_size) {
    for (std::size_t i = 0; i < lane_count; ++i) {
      lanes[i] = fold(lanes[i], by_block, load(data + 16 * i));
    }
  }

  const __m128i by_lane = _mm_set_epi64x(fold_lane_high, fold_lane_low);
  __m128i x = lanes[0];
  for (std::size_t i = 1; i < lane_count; ++i) {
    x = fold(x, by_lane, lanes[i]);
  }
  for (; length >= 16; data += 16, length -= 16) {
    x = fold(x, by_lane, load(data));
  }

  // 128 bits to 64, then to 32 by Barrett reduction.
  const __m128i low_32_of_64 = _mm_setr_epi32(~0, 0, ~0, 0);
  x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, by_lane, 0x10));
  const __m128i to_32 = _mm_set_epi64x(0, fold_to_32);
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low_32_of_64), to_32, 0x00),
                    _mm_srli_si128(x, 4));
  const __m128i barrett = _mm_set_epi64x(barrett_mu, polynomial);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low_32_of_64), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low_32_of_64), barrett, 0x00);
  x = _mm_xor_si128(x, t);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x, 4)));
}

bool has_carryless_multiply() {
  static const bool supported = __builtin_cpu_supports("pclmul");
  return supported;
}

#endif

}  // namespace

std::uint32_t blob_crc32(const void* data, std::size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
#if defined(__x86_64__)
  if (length >= block_size && has_carryless_multiply()) {
    const std::size_t folded = length & ~std::size_t{15};
    const std::uint32_t crc = ~folded_crc32(~std::uint32_t{0}, bytes, folded);
    return zlib_crc32(crc, bytes + folded, length - folded);
  }
#endif
  return zlib_crc32(0, bytes, length);
}
