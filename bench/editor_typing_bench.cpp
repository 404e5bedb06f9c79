#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "large_editor.h"
#include "real_fonts.h"

namespace {

// Typed characters before the run is undone, so the equation stays near its size.
constexpr int run_length = 256;

// Types one character per iteration at the editor's caret, undoing each run untimed.
void type_characters(benchmark::State& state, ceqn_editor& editor) {
  int typed = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor.type_char('x', false));
    if (++typed == run_length) {
      state.PauseTiming();
      editor.undo();
      typed = 0;
      state.ResumeTiming();
    }
  }
}

// One typed character in the middle of a 1,000-node equation: the command, its undo record
// (merged into the typed run) and the incremental layout of what it changed.
void type_one_character(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  type_characters(state, *editor);
}
BENCHMARK(type_one_character)->Unit(benchmark::kMicrosecond);

// One typed character at the end of the middle line of a 200-line box aligned at marks; the
// counter is the rows laid out per character, which must not grow with the lines.
void type_into_long_lines(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = long_lines_editor();
  const std::uint64_t rows_before = editor->rows_laid_out;
  type_characters(state, *editor);
  state.counters["rows"] =
      benchmark::Counter(static_cast<double>(editor->rows_laid_out - rows_before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(type_into_long_lines)->Unit(benchmark::kMicrosecond);

}  // namespace
