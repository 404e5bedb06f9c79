/*
 * Measures how fast blob_pack and blob_unpack handle about 100 KB of generated equation text, with
 * a bare zlib inflate beside them for comparison. The three benchmarks share one text, built on
 * the first call and kept for the process; the two that unpack first pack it, outside the timing.
 * Each rate counts bytes of plain text, not of blob, so the three can be compared.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "core/blob.h"

namespace {

// About 100 KB of equation text: nested boxes, fractions, scripts and attributed characters.
const std::string& equation_text() {
  static const std::string text = [] {
    // The fixed seed and the plain remainders give the same text in every run: the standard fixes
    // the output of mt19937, but not that of its distributions.
    std::mt19937 random(2024);
    const char* const variables[] = {"x", "y", "z", "a", "b",
                                     "n", "k", "\\alpha", "\\beta", "\\theta"};
    const char* const operators[] = {"+", "-", "=", "\\times", "\\le", "\\ne"};
    std::string out =
        "\\INFORMATION{\\VERSION(570)\\TITLE(worksheet)}\r\\SETTING{\\VIEWRATE(100)}\r"
        "\\CONTENT{\\M{";
    // The size is tested only between rows, so the text ends on a whole row, a little past 102,400
    // bytes.
    while (out.size() < 100 * 1024) {
      out += "\\B[,,,,,,,,,]{";
      const int terms = 2 + static_cast<int>(random() % 6);
      for (int t = 0; t < terms; ++t) {
        const char* const v = variables[random() % std::size(variables)];
        switch (random() % 4) {
          case 0:
            out += "\\FRAC[,,,,,,,,]{\\B{\\C[,,,6,,,,,](" + std::string(v) + ")}}{\\B{\\N(" +
                   std::to_string(random() % 1000) + ")}}";
            break;
          case 1:
            out += "\\SUP[,,1,,,,,,]{\\C[,,,6,,,,,](" + std::string(v) + ")}{\\N(" +
                   std::to_string(random() % 10) + ")}";
            break;
          case 2:
            out += "\\SQRT[,,,,,,,,]{\\B{\\C(" + std::string(v) + ")\\O(+)\\N(1)}}";
            break;
          default:
            out += "\\C[" + std::to_string(random() % 5) + ",,,,,,,,](" + v + ")";
            break;
        }
        out += "\\O(" + std::string(operators[random() % std::size(operators)]) + ")";
      }
      out += "}\r";
    }
    out += "}}\r";
    return out;
  }();
  return text;
}

std::vector<std::uint8_t> packed_text() {
  const std::string& text = equation_text();
  int length = 0;
  const auto holder = blob_pack(text.data(), text.size(), &length);
  // Only the first length bytes of the buffer are copied; the copy outlives the holder, which goes
  // on return.
  return std::vector<std::uint8_t>(holder->buffer.begin(), holder->buffer.begin() + length);
}

void blob_pack_text(benchmark::State& state) {
  const std::string& text = equation_text();
  for (auto _ : state) {
    int length = 0;
    auto holder = blob_pack(text.data(), text.size(), &length);
    benchmark::DoNotOptimize(holder);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void blob_unpack_text(benchmark::State& state) {
  const std::vector<std::uint8_t> blob = packed_text();
  for (auto _ : state) {
    int length = 0;
    auto holder = blob_unpack(blob.data(), blob.size(), &length);
    if (!holder) {
      state.SkipWithError("blob did not unpack");
      return;
    }
    benchmark::DoNotOptimize(holder);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * equation_text().size()));
  // Text bytes per blob byte: 100,000 packed into 20,000 would give 5.
  state.counters["ratio"] =
      static_cast<double>(equation_text().size()) / static_cast<double>(blob.size());
}

// The floor for unpacking: zlib's raw inflate of the same DEFLATE data into a ready buffer.
void raw_inflate_text(benchmark::State& state) {
  const std::vector<std::uint8_t> blob = packed_text();
  const std::size_t text_size = equation_text().size();
  std::vector<std::uint8_t> out(text_size);
  for (auto _ : state) {
    z_stream z{};
    // Negative window bits make zlib expect bare DEFLATE data with no header or checksum, so the
    // input below skips 6 bytes in front and leaves off the last 4: a blob of 20,010 bytes gives
    // 20,000.
    inflateInit2(&z, -15);
    z.next_in = const_cast<Bytef*>(blob.data() + 6);
    z.avail_in = static_cast<uInt>(blob.size() - 10);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // With Z_FINISH the stream's end is reported only if the whole text fits in out, which has
    // exactly its size.
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) {
      state.SkipWithError("raw inflate failed");
    }
    inflateEnd(&z);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text_size));
}

}  // namespace

BENCHMARK(blob_pack_text);
BENCHMARK(blob_unpack_text);
BENCHMARK(raw_inflate_text);
