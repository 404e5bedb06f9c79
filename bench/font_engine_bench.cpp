#include <memory>

#include <benchmark/benchmark.h>

#include "platform/freetype_font_engine.h"

namespace {

platform::freetype_font_engine& shared_engine() {
  static platform::freetype_font_engine engine;
  return engine;
}

// A glyph measured before, asked again for the same font.
void cached_glyph(benchmark::State& state) {
  auto& engine = shared_engine();
  const platform::font_description font{"Liberation Serif", 16};
  engine.glyph(font, 'x');
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.glyph(font, 'x'));
  }
}
BENCHMARK(cached_glyph);

// Cached glyphs of two fonts in turn, as a row of mixed characters asks for them.
void cached_glyph_two_fonts(benchmark::State& state) {
  auto& engine = shared_engine();
  const platform::font_description serif{"Liberation Serif", 16};
  const platform::font_description math{"DejaVu Sans", 16, 0, false, true};
  engine.glyph(serif, 'x');
  engine.glyph(math, 'y');
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.glyph(serif, 'x'));
    benchmark::DoNotOptimize(engine.glyph(math, 'y'));
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(cached_glyph_two_fonts);

// The first metrics and glyph of a face in a fresh engine (the engine's start is not timed).
void first_measure_of_face(benchmark::State& state) {
  const char* const faces[] = {"Liberation Serif", "Times New Roman", "No Such Face", "DejaVu Sans"};
  const char* const face = faces[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<platform::freetype_font_engine>();
    state.ResumeTiming();
    const platform::font_description font{face, 16};
    benchmark::DoNotOptimize(engine->text_metrics(font));
    benchmark::DoNotOptimize(engine->glyph(font, 'x'));
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(first_measure_of_face)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
