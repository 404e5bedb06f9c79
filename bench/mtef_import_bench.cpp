/*
 * Times the import of one MathType equation held in memory. The bytes are written as hex text,
 * which bytes_of turns into a buffer once before the loop; each iteration then imports that buffer
 * into a fresh string, so no output carries over.
 */
#include <cstdint>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "convert/mathtype/mtef_import.h"
#include "core/mystring.h"

// One typical MathType equation as a Word document holds it: the header, the encoding, four fonts
// and the preferences, then x² + α/2 = Σ_{i=1}^{n} i (items_per_second counts equations).
namespace {

constexpr std::string_view typical_hex =
    "05 01 00 06 09 44534d5436 00 01"
    " 13 57696e416c6c4261736963436f6465506167657300"
    " 11 05 54696d6573204e657720526f6d616e00 11 03 53796d626f6c00 11 05 436f7572696572204e657700"
    " 11 04 4d5420457874726100"
    " 12 00 08 212f 458f 442f 4150 f4 10 0f 475f 4150 f2 1f 08 212f 458f 442f 4150 f4 10 0f 475f 4150 f2 1f"
    " 03 01 00 00 02 02"
    " 0a 01 00"
    " 02 00 83 7800"
    " 03 00 1d 00 00 0b 01 01 01 00 02 00 88 3200 00 00"
    " 0a 02 04 86 2b00 2b"
    " 03 00 0b 00 00 01 00 02 04 84 b103 61 00 01 00 02 00 88 3200 00 00"
    " 02 04 86 3d00 3d"
    " 03 00 10 30 00 01 00 02 00 83 6900 00 0b 01 00 02 00 83 6900 02 04 86 3d00 3d 02 00 88 3100 00"
    " 01 00 02 00 83 6e00 00 0a 02 04 86 1122 e5 00"
    " 00 00";

// Joins hex digits in pairs and skips other characters, so spaces are free to group the fields. In
// "6d" the 6 waits in high, then d gives 6 * 16 + 13 = 109. Only lower-case letters count as
// digits, and a digit left without a partner at the end is dropped.
std::vector<std::uint8_t> bytes_of(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // -1 means that no first digit is waiting; 0 cannot serve, being a valid digit.
  int high = -1;
  for (const char c : hex) {
    const int value = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
    if (value < 0) continue;
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
      high = -1;
    }
  }
  return bytes;
}

void mtef_import_typical(benchmark::State& state) {
  const std::vector<std::uint8_t> data = bytes_of(typical_hex);
  for (auto _ : state) {
    mystring out;
    const bool done = mtef_import(data.data(), static_cast<int>(data.size()), false, out);
    benchmark::DoNotOptimize(done);
    if (!done) state.SkipWithError("the typical equation does not import");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mtef_import_typical);

}  // namespace
