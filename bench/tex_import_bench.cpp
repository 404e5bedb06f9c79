#include <string_view>

#include <benchmark/benchmark.h>

#include "convert/tex/tex_export.h"
#include "convert/tex/tex_import.h"
#include "core/mystring.h"

// One typical pasted formula: scripts, a big operator with limits, a fraction, a root and a fence
// (items_per_second counts formulas).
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

}  // namespace
