#include <memory>

#include <benchmark/benchmark.h>

#include "large_editor.h"
#include "real_fonts.h"

namespace {

// One fraction from the template table in the middle of a 1,000-node equation: the command, its
// undo record and the layout it runs. The insert is undone outside the timing, so the equation
// keeps its size.
void insert_one_template(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  ceq* const box = editor->caret_box;
  ceq* const node = editor->caret_node;
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor->insert_template(1, 0));
    state.PauseTiming();
    editor->undo();
    editor->set_caret(box, node);
    state.ResumeTiming();
  }
}
BENCHMARK(insert_one_template)->Unit(benchmark::kMicrosecond);

}  // namespace
