#include <string>

#include <benchmark/benchmark.h>

#include "eqtool_export_job.h"
#include "real_fonts.h"
#include "typical_equation.h"

#include "model/tree/ceqn.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/pdf/pdf_export.h"
#include "pictures/pdf/pdf_fonts.h"

namespace {

// The whole PDF picture in memory: the EPS text, its conversion with the fonts embedded, and
// the data block.
void pdf_export_typical(benchmark::State& state) {
  const installed_engine fonts;
  ceqn eqn;
  load_typical_equation(eqn);
  cepsf_fontname catalogue({VELMORANT_FONT_DIR});
  pdf_font_catalogue pdf_fonts(catalogue, VELMORANT_FONT_DIR);
  std::string pdf;
  std::string error;
  for (auto _ : state) {
    if (!pdf_export(eqn, eps_options{}, pdf_fonts, pdf, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(pdf.data());
  }
  state.SetLabel(std::to_string(pdf.size()) + " bytes");
  state.counters["pictures"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(pdf_export_typical)->Unit(benchmark::kMicrosecond);

// As users get it: through `eqtool export --to pdf`, the carried own text included.
void eqtool_export_pdf(benchmark::State& state) { export_typical_picture(state, "pdf"); }
BENCHMARK(eqtool_export_pdf)->Unit(benchmark::kMicrosecond);

}  // namespace
