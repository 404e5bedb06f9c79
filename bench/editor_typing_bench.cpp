#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "real_fonts.h"

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceqn_import_mgr.h"

namespace {

// Seven nodes: two characters, a script template holding a two-character row, and a space.
constexpr const char* unit = "\\C(a)\\C(+)\\T(59){\\B{\\C(x)\\C(2)}}\\SP(5)";
constexpr int units = 143;  // with the root: 1,002 nodes
// Typed characters before the run is undone, so the equation stays near its size.
constexpr int run_length = 256;

std::unique_ptr<ceqn_editor> large_editor() {
  std::string text = "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
                     "\\CONTENT\r{\r\\B{";
  for (int i = 0; i < units; ++i) text += unit;
  text += "}\r}\r";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  auto editor = std::make_unique<ceqn_editor>();
  editor->set_root(reader.import_document(&stream, 0));
  editor->relayout(editor->root());
  ceq* middle = editor->root()->child;
  for (int i = 0; i < units * 2; ++i) middle = middle->next;
  while (middle->kind != kind_char) middle = middle->next;
  editor->set_caret(editor->root(), middle);
  return editor;
}

// One typed character in the middle of a 1,000-node equation: the command, its undo record
// (merged into the typed run) and the incremental layout of what it changed.
void type_one_character(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  int typed = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor->type_char('x', false));
    if (++typed == run_length) {
      state.PauseTiming();
      editor->undo();
      typed = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(type_one_character)->Unit(benchmark::kMicrosecond);

}  // namespace
