#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "eqtool_export_job.h"
#include "real_fonts.h"
#include "typical_equation.h"

#include "convert/entry/cml_convert.h"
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

// Japanese text in a Japanese face: the text goes in a composite font of its own.
void eqtool_export_pdf_double_byte(benchmark::State& state) {
  export_pictures(state, "pdf", {std::filesystem::path(VELMORANT_BENCH_DATA) / "double_byte.qjf"});
}
BENCHMARK(eqtool_export_pdf_double_byte)->Unit(benchmark::kMicrosecond);

// Text in a face that is not installed: the face the fonts stand in with is looked up.
void eqtool_export_pdf_missing_face(benchmark::State& state) {
  export_pictures(state, "pdf", {std::filesystem::path(VELMORANT_BENCH_DATA) / "missing_face.qjf"});
}
BENCHMARK(eqtool_export_pdf_missing_face)->Unit(benchmark::kMicrosecond);

// Georgian and Han in a Latin face: characters only other installed faces have, each shown as text
// of its face, embedded as a composite font over the glyphs shown.
void eqtool_export_pdf_fallback_glyphs(benchmark::State& state) {
  export_documents(state, "pdf",
                   {"\\INFORMATION{\\CREATOR(Bench)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}"
                    "\\CONTENT{\\B{\\C(x)\\u(4304)\\S(187)\\u(20013)\\C(y)}}"});
}
BENCHMARK(eqtool_export_pdf_fallback_glyphs)->Unit(benchmark::kMicrosecond);

// The test documents in turn, as a batch or a user's session meets them: each picture embeds its
// own subsets of the same faces, so kept subsets serve only while the process keeps them all.
void eqtool_export_pdf_documents_in_turn(benchmark::State& state) {
  const std::filesystem::path data = VELMORANT_TEST_DATA;
  std::vector<std::filesystem::path> sources;
  for (const char* const folder : {"qjf/sheets", "qjf/documents", "pictures"}) {
    for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".qjf") && !name.ends_with(".input.qjf")) sources.push_back(entry.path());
    }
  }
  std::sort(sources.begin(), sources.end());
  state.counters["documents"] = static_cast<double>(sources.size());
  export_pictures(state, "pdf", sources);
}
BENCHMARK(eqtool_export_pdf_documents_in_turn)->Unit(benchmark::kMicrosecond);

// The twenty formulas of bench/data/latex_formulas.txt as the LaTeX import makes them documents,
// each a picture in turn: the figure to set beside other renderers' pictures of the same formulas.
void eqtool_export_pdf_latex_formulas(benchmark::State& state) {
  std::vector<std::string> documents;
  std::ifstream in(VELMORANT_BENCH_DATA "/latex_formulas.txt", std::ios::binary);
  const ImportParams params;
  for (std::string line; std::getline(in, line);) {
    std::string own;
    std::string tex;
    bool hand_to_tex = false;
    if (!ConvertLatexToQjf("$" + line + "$", own, &params, hand_to_tex, tex).ok || hand_to_tex) {
      state.SkipWithError(("the LaTeX import refused " + line).c_str());
      return;
    }
    documents.push_back(std::move(own));
  }
  state.counters["documents"] = static_cast<double>(documents.size());
  export_documents(state, "pdf", documents);
}
BENCHMARK(eqtool_export_pdf_latex_formulas)->Unit(benchmark::kMicrosecond);

// Each test document alone, one benchmark a document, after a warm-up that makes the process's
// first picture of it: the figure a user meets exporting that document again.
const bool every_test_document = [] {
  const std::filesystem::path data = VELMORANT_TEST_DATA;
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".qjf") && !name.ends_with(".input.qjf")) sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  for (const std::filesystem::path& source : sources) {
    const std::string name = "eqtool_export_pdf_document/" + source.lexically_relative(data).string();
    benchmark::RegisterBenchmark(name.c_str(), [source](benchmark::State& state) {
      export_pictures(state, "pdf", {source});
    })->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.1);
  }
  return true;
}();

}  // namespace
