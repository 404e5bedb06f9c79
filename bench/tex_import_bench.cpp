#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "convert/entry/cml_convert.h"
#include "convert/tex/tex_export.h"
#include "convert/tex/tex_import.h"
#include "core/mystring.h"
#include "eqtool_run.h"

// One typical pasted formula: scripts, a big operator with limits, a fraction, a root and a fence
// (items_per_second counts formulas), read by the TeX dialect and by the LaTeX import.
namespace {

constexpr std::string_view formula =
    "$\\sum_{i=1}^{n} x_i^2 = \\frac{n(n+1)(2n+1)}{6} + \\sqrt[3]{\\alpha} \\left( {a+b} \\right)$";

void tex_import_formula(benchmark::State& state) {
  for (auto _ : state) {
    tex_import_result result;
    benchmark::DoNotOptimize(tex_import(formula, result));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(tex_import_formula);

void tex_export_formula(benchmark::State& state) {
  tex_import_result result;
  tex_import(formula, result);
  for (auto _ : state) {
    mystring out;
    tex_export(out, result.root.get(), tex_export_options{});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(tex_export_formula);

// `eqtool import --from latex` in process on a file holding `text`, named apart by `tag`.
void time_eqtool_import(benchmark::State& state, std::string_view text, const std::string& tag) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("velmorant_tex_import_bench." + std::to_string(::getpid()) + tag + ".tex");
  std::ofstream(file, std::ios::binary) << text;
  const std::string args[] = {"import", "--from", "latex", file.string(), "--fixed-date"};
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (run_eqtool(args, out, err, VELMORANT_FONT_DIR) != 0) {
      state.SkipWithError("the import failed");
      break;
    }
    benchmark::DoNotOptimize(out.str().size());
  }
  std::filesystem::remove(file);
  state.SetItemsProcessed(state.iterations());
}

// The same formula through `eqtool import --from latex` in process, and the LaTeX reader's share of it:
// the own text it writes, before the tool reads that back and writes the document.
void eqtool_import_latex(benchmark::State& state) { time_eqtool_import(state, formula, ""); }
BENCHMARK(eqtool_import_latex);

void latex_reader_alone(benchmark::State& state) {
  const ImportParams params;
  const std::string text(formula);
  for (auto _ : state) {
    std::string out;
    std::string tex;
    bool handToTex = false;
    benchmark::DoNotOptimize(ConvertLatexToQjf(text, out, &params, handToTex, tex).ok);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(latex_reader_alone);

// The twenty formulas of bench/data/latex_formulas.txt, one a line, each through `eqtool import --from
// latex` in process (the argument picks the line) and through the LaTeX reader alone.
std::vector<std::string> bench_formulas() {
  std::vector<std::string> formulas;
  std::ifstream in(VELMORANT_BENCH_DATA "/latex_formulas.txt", std::ios::binary);
  for (std::string line; std::getline(in, line);) formulas.push_back(line);
  return formulas;
}

const std::string* formula_of(benchmark::State& state) {
  static const std::vector<std::string> formulas = bench_formulas();
  const auto index = static_cast<std::size_t>(state.range(0));
  if (index >= formulas.size()) {
    state.SkipWithError("no such formula in latex_formulas.txt");
    return nullptr;
  }
  state.SetLabel(formulas[index].substr(0, 40));
  return &formulas[index];
}

void eqtool_import_latex_formula(benchmark::State& state) {
  if (const std::string* text = formula_of(state)) {
    time_eqtool_import(state, "$" + *text + "$", "." + std::to_string(state.range(0)));
  }
}
BENCHMARK(eqtool_import_latex_formula)->DenseRange(0, 19);

void latex_reader_formula(benchmark::State& state) {
  const std::string* text = formula_of(state);
  if (text == nullptr) return;
  const ImportParams params;
  const std::string math = "$" + *text + "$";
  for (auto _ : state) {
    std::string out;
    std::string tex;
    bool handToTex = false;
    benchmark::DoNotOptimize(ConvertLatexToQjf(math, out, &params, handToTex, tex).ok);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(latex_reader_formula)->DenseRange(0, 19);

}  // namespace
