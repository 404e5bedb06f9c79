/*
 * Times character and font measuring with the real font engine, first when the result has been
 * asked for before, then when the engine has just been made. Both benchmarks install an engine
 * through installed_engine, build a 12-point character with char_of and measure it at 100. They
 * differ in the engine's lifetime: one engine serves the whole cached run, while the first-measure
 * run makes and destroys one per iteration with the timer stopped.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "core/mychar.h"
#include "core/myfont.h"
#include "platform/app_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/services.h"

namespace {

std::filesystem::path generated_font_folder() { return VELMORANT_FONT_DIR; }

// The real font engine installed over the default services for one benchmark.
class installed_engine {
 public:
  explicit installed_engine(std::unique_ptr<platform::freetype_font_engine> engine) : engine_(std::move(engine)) {}

  platform::freetype_font_engine& engine() { return *engine_; }

 private:
  std::unique_ptr<platform::freetype_font_engine> engine_;
  platform::app_state state_;
  const platform::services& base_ = platform::current_services();
  // Initialised last, since it is built from base_, state_ and engine_, and therefore destroyed
  // first, before the objects it refers to.
  platform::services_override installed_{platform::services{base_.app_profile, base_.prompter, base_.clock_source,
                                                            base_.folder_source, state_, *engine_}};
};

mychar char_of(const char* face, std::uint16_t code) {
  mychar c;
  c.face = face;
  c.set_size(12.0f);
  c.code = code;
  return c;
}

// A character measured before, measured again: the cost every layout pays per character.
void cached_char(benchmark::State& state) {
  const char* const faces[] = {"VUZezazarIve", "QJCenturyOldGreek", "Times New Roman"};
  const std::uint16_t codes[] = {'x', 'a', 301};
  installed_engine fonts(std::make_unique<platform::freetype_font_engine>(generated_font_folder()));
  mychar c = char_of(faces[state.range(0)], codes[state.range(1)]);
  // This untimed call does the first-time work, leaving the loop to see repeats only.
  c.measure(100);
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.measure(100));
  }
  state.SetLabel(std::string(faces[state.range(0)]) + " code " + std::to_string(codes[state.range(1)]));
}
// Each pair is a face index and a code index: {0, 2} measures code 301 in VUZezazarIve.
BENCHMARK(cached_char)->Args({0, 0})->Args({1, 1})->Args({2, 0})->Args({0, 2});

// The first font and character measures of a face in a fresh engine; making the engine (the
// font configuration) is not timed.
void first_measure_of_face(benchmark::State& state) {
  const char* const faces[] = {"VUZezazarIve", "QJArrow", "Times New Roman", "No Such Face"};
  const char* const face = faces[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    auto fonts = std::make_unique<installed_engine>(
        std::make_unique<platform::freetype_font_engine>(generated_font_folder()));
    state.ResumeTiming();
    myfont font(face, 0, 12.0f);
    benchmark::DoNotOptimize(font.measure(100));
    mychar c = char_of(face, 'x');
    benchmark::DoNotOptimize(c.measure(100));
    state.PauseTiming();
    // The engine is destroyed here, while the timer is stopped, rather than at the end of the
    // scope where it would be timed.
    fonts.reset();
    state.ResumeTiming();
  }
  state.SetLabel(face);
}
// The fixed count of ten bounds the untimed engine building, which the library would otherwise
// repeat until enough timed work had added up.
BENCHMARK(first_measure_of_face)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
