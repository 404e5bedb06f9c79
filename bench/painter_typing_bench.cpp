#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "large_editor.h"
#include "real_fonts.h"

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "platform/services.h"

namespace {

constexpr int run_length = 64;
constexpr std::uint32_t view_rate = 400;

// One key and the repaint of the frame. Not inlined, so that a profiler counts its instructions
// alone: the inclusive count of this function over its calls is the cost of a key.
[[gnu::noinline]] void key_to_repainted_frame(ceqn_editor& editor, ceqn_draw& painter) {
  editor.type_char('x', false);
  painter.redraw();
}

// One keystroke in the middle of a 1,000-node equation at 400 %, in a 1,600 by 1,000 view around
// the caret: the command, the incremental layout and the incremental repaint of the frame.
void keystroke_to_repainted_frame(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  editor->set_view_rate(view_rate);
  editor->view_rect = {0, 0, 1600, 1000};
  editor->scroll = {editor->caret_box_rect.left + editor->caret_x - 800, -20};
  ceqn_draw painter(editor.get());
  if (!painter.resize_buffers(platform::current_services().fonts)) {
    state.SkipWithError("no frame buffers");
    return;
  }
  painter.redraw();
  int typed = 0;
  for (auto _ : state) {
    key_to_repainted_frame(*editor, painter);
    if (++typed == run_length) {
      state.PauseTiming();
      editor->undo();
      painter.redraw();
      typed = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(keystroke_to_repainted_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
