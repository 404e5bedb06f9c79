#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "large_editor.h"
#include "real_fonts.h"

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"

namespace {

// One caret move with its caret rectangle and goal column, walking through the whole equation
// (into every fraction and out again) and starting over at the end.
void caret_move_right(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  for (auto _ : state) {
    if (!editor->move_right()) editor->move_top();
    benchmark::DoNotOptimize(editor->caret_box_rect);
  }
}
BENCHMARK(caret_move_right)->Unit(benchmark::kMicrosecond);

// Left also refreshes the current format from the element at the caret.
void caret_move_left(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  editor->move_bottom();
  for (auto _ : state) {
    if (!editor->move_left()) editor->move_bottom();
    benchmark::DoNotOptimize(editor->caret_box_rect);
  }
}
BENCHMARK(caret_move_left)->Unit(benchmark::kMicrosecond);

// Points spread over the equation, most of them inside a fraction's slots.
mypoint point_at(const ceqn_editor& editor, int i) {
  const ceq* const root = editor.root();
  const std::int32_t x = static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 7919) % (root->box.width() + 1));
  const std::int32_t y = (i * 37) % (root->box.height() + 1);
  return {x, y};
}

void hit_test(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(editor->hit_test(editor->root(), myrect(), point_at(*editor, ++i), false));
}
BENCHMARK(hit_test)->Unit(benchmark::kMicrosecond);

// A whole click: the hit test, the caret, the current format, the caret rectangle and the
// painted marks cleared over the tree.
void click(benchmark::State& state) {
  const installed_engine fonts;
  const std::unique_ptr<ceqn_editor> editor = large_editor();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(editor->click_at(point_at(*editor, ++i)));
}
BENCHMARK(click)->Unit(benchmark::kMicrosecond);

}  // namespace
