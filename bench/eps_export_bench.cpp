/*
 * Times the EPS export of a typical equation twice: the drawing alone, on an equation loaded once
 * before the loop, and the tool's whole path from document text to written file.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "eqtool_export_job.h"
#include "real_fonts.h"
#include "typical_equation.h"

#include "model/tree/ceqn.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_document.h"

namespace {

void eps_export_typical(benchmark::State& state) {
  const installed_engine fonts;
  ceqn eqn;
  load_typical_equation(eqn);
  // Built before the loop, so that the time leaves out setting up the font catalogue.
  cepsf_fontname catalogue({VELMORANT_FONT_DIR});
  std::string document;
  std::string body;
  for (auto _ : state) {
    eps_export(eqn, eps_options{}, catalogue, document, body);
    benchmark::DoNotOptimize(document.data());
  }
  // The size is that of the last export.
  state.SetLabel(std::to_string(document.size()) + " bytes");
}
BENCHMARK(eps_export_typical)->Unit(benchmark::kMicrosecond);

// As users get it: through `eqtool export --to eps`, the carried own text included.
void eqtool_export_eps(benchmark::State& state) { export_typical_picture(state, "eps"); }
BENCHMARK(eqtool_export_eps)->Unit(benchmark::kMicrosecond);

}  // namespace
