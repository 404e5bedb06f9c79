#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "eqtool_export_job.h"
#include "real_fonts.h"
#include "typical_equation.h"

#include "model/tree/ceqn.h"
#include "pictures/svg/svg_export.h"

namespace {

// The whole export with its relayout, as Save as SVG runs it, glyphs embedded as outlines.
void svg_export_typical(benchmark::State& state) {
  const installed_engine fonts;
  ceqn eqn;
  load_typical_equation(eqn);
  svg_options options;
  options.outline_folder = std::string(VELMORANT_FONT_DIR) + "/svg";
  const std::string data(600, 'A');
  std::string document;
  for (auto _ : state) {
    svg_export(eqn, options, data, document);
    benchmark::DoNotOptimize(document.data());
  }
  state.SetLabel(std::to_string(document.size()) + " bytes");
}
BENCHMARK(svg_export_typical)->Unit(benchmark::kMicrosecond);

// As users get it: through `eqtool export --to svg`, the carried own text included.
void eqtool_export_svg(benchmark::State& state) { export_typical_picture(state, "svg"); }
BENCHMARK(eqtool_export_svg)->Unit(benchmark::kMicrosecond);

}  // namespace
