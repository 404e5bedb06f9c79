/*
 * Times reading and writing a large own-text document, each alone and then as a round trip,
 * without any layout. The three benchmarks share one generated text, so their bytes per second can
 * be set side by side. Reading goes from the text through a buffer stream and the import manager
 * to a tree; writing needs that tree set as the root of a ceqn.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace {

// One line of mixed content: characters, accents, operators, templates, stretchy symbols, controls.
constexpr const char* line =
    "\\B{\\C(y)\\S(187)\\A(1,5){\\C(f)}\\C(\\()\\C(x)\\A[,,,,,,,,130,](2,3){\\C(v)}\\C(\\))\\S(378)"
    "\\L(450,1)\\I(1,2)\\u(8364,12354)&\\SP[12,-8,](5)\\T(58){\\B{\\V(3)\\C(ab)\\V(4)}}"
    "\\T[,,2,,,,,,,](59){\\B{\\C(z)}}\\V[,,,,,,,2,,](33)\\VS(463)}";

// A document of about 100 KB: a multi-line box of identical mixed lines.
const std::string& large_document() {
  // Built on the first call and kept, so later benchmarks get the same string without building it
  // again.
  static const std::string text = [] {
    // Used for both the row count in the \M header and the number of rows appended, which have to
    // agree.
    constexpr int lines = 420;
    std::string out =
        "\\INFORMATION{\\CREATOR(Bench)\\VERSION(5,7,0)}"
        "\\SETTING{\\CLR(130,Ink,1,1,0,0,32768,0,1.0,7)\\BKCLR(0)}\\CONTENT{\\M(" +
        std::to_string(lines) + ",0){";
    for (int i = 0; i < lines; ++i) out += line;
    out += "}}";
    return out;
  }();
  return text;
}

ceq_ptr read_document(const std::string& text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  return reader.import_document(&stream, 0);
}

void read_large_document(benchmark::State& state) {
  const std::string& text = large_document();
  for (auto _ : state) {
    // The tree lives for one iteration, so releasing it is part of the time measured.
    ceq_ptr root = read_document(text);
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(read_large_document);

void write_large_document(benchmark::State& state) {
  ceqn equation;
  equation.set_root(read_document(large_document()));
  ceqn_export_mgr writer;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    mystring out;
    writer.write_document(equation, out);
    // Counts the text actually produced, whose length need not equal that of the text read.
    bytes += static_cast<std::int64_t>(out.length());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(write_large_document);

// The figure that counts: the bytes of the document read and written back, per second.
void read_and_write_back_large_document(benchmark::State& state) {
  const std::string& text = large_document();
  ceqn_export_mgr writer;
  for (auto _ : state) {
    ceqn equation;
    equation.set_root(read_document(text));
    mystring out;
    writer.write_document(equation, out);
    benchmark::DoNotOptimize(out.data());
  }
  // The input size is counted once per round trip, not once for reading and again for writing.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(read_and_write_back_large_document);

}  // namespace
