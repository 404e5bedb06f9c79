#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "convert/entry/cml_convert.h"

// The LaTeX, AsciiMath and spoken-math readers on one typical formula each (items_per_second counts
// formulas), and on formulas of a growing number of tokens, whose time must grow linearly.
namespace {

const std::string latex_formula =
    "$\\sum_{i=1}^{n} x_i^2 = \\frac{n(n+1)(2n+1)}{6} + \\sqrt[3]{\\alpha} \\left( a+b \\right)$";
const std::string asciimath_formula = "`sum_(i=1)^n x_i^2 = (n(n+1)(2n+1))/6 + root(3)(alpha) (a+b)`";
const std::string speech_formula =
    "sum sub i equals 1 super n end subsuper x sub i super 2 end subsuper equals fraction n open left "
    "parenthesis n plus 1 right parenthesis close over 6 end fraction plus cuberoot alpha end root";

bool read_latex(const std::string& text) {
  const ImportParams params;
  std::string out;
  std::string tex;
  bool handToTex = false;
  return ConvertLatexToQjf(text, out, &params, handToTex, tex).ok;
}

bool read_asciimath(const std::string& text) {
  const ImportParams params;
  std::string out;
  return ConvertAsciiMathToQjf(text, out, &params).ok;
}

bool read_speech(const std::string& text) {
  ImportParams params;
  params.readerOption = 1;
  std::string out;
  return ConvertMathSpeechToQjf(text, out, &params).ok;
}

template <bool (*Read)(const std::string&)>
void typical_formula(benchmark::State& state, const std::string& formula) {
  if (!Read(formula)) state.SkipWithError("the formula did not read");
  for (auto _ : state) benchmark::DoNotOptimize(Read(formula));
  state.SetItemsProcessed(state.iterations());
}

void latex_formula_bench(benchmark::State& state) { typical_formula<read_latex>(state, latex_formula); }
void asciimath_formula_bench(benchmark::State& state) { typical_formula<read_asciimath>(state, asciimath_formula); }
void speech_formula_bench(benchmark::State& state) { typical_formula<read_speech>(state, speech_formula); }
BENCHMARK(latex_formula_bench);
BENCHMARK(asciimath_formula_bench);
BENCHMARK(speech_formula_bench);

// A row of n/4 small constructs of four tokens each.
template <bool (*Read)(const std::string&)>
void growing_formula(benchmark::State& state, const std::string& open, const std::string& unit,
                     const std::string& close) {
  std::string formula = open;
  for (long i = 0; i < state.range(0) / 4; ++i) formula += unit;
  formula += close;
  if (!Read(formula)) state.SkipWithError("the formula did not read");
  for (auto _ : state) benchmark::DoNotOptimize(Read(formula));
  state.SetComplexityN(state.range(0));
}

void latex_tokens(benchmark::State& state) { growing_formula<read_latex>(state, "$", "x^2+\\alpha ", "$"); }
void asciimath_tokens(benchmark::State& state) { growing_formula<read_asciimath>(state, "`", "x^2+alpha ", "`"); }
// Unclosed brackets, each of which once scanned to the end of the formula.
void asciimath_unclosed_brackets(benchmark::State& state) { growing_formula<read_asciimath>(state, "`", "(a+b ", "`"); }
void speech_tokens(benchmark::State& state) { growing_formula<read_speech>(state, "", "x squared plus alpha ", ""); }
BENCHMARK(latex_tokens)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(asciimath_tokens)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(asciimath_unclosed_brackets)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(speech_tokens)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

// A text of n bytes that is one unit repeated, a row of letters and operators or short lines: 10 KB,
// 100 KB and 1 MB (the longest text a reader takes), whose time must grow linearly.
template <bool (*Read)(const std::string&)>
void text_of_size(benchmark::State& state, std::string_view unit) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text += unit;
  text.resize(size);
  if (!Read(text)) state.SkipWithError("the text did not read");
  for (auto _ : state) benchmark::DoNotOptimize(Read(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void asciimath_row_bytes(benchmark::State& state) { text_of_size<read_asciimath>(state, "ab+"); }
void asciimath_lines_bytes(benchmark::State& state) { text_of_size<read_asciimath>(state, "ab\r\n"); }
// Every element a rewrite that lengthens the text.
void asciimath_rewrites_bytes(benchmark::State& state) { text_of_size<read_asciimath>(state, " nn"); }
// Unclosed brackets, each after a rewrite.
void asciimath_rewrites_brackets_bytes(benchmark::State& state) { text_of_size<read_asciimath>(state, "( nn "); }
void latex_row_bytes(benchmark::State& state) { text_of_size<read_latex>(state, "ab+"); }
void latex_lines_bytes(benchmark::State& state) { text_of_size<read_latex>(state, "ab\r\n"); }
void speech_row_bytes(benchmark::State& state) { text_of_size<read_speech>(state, "ab+"); }
void speech_lines_bytes(benchmark::State& state) { text_of_size<read_speech>(state, "ab\r\n"); }
void text_sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Complexity();
}
BENCHMARK(asciimath_row_bytes)->Apply(text_sizes);
BENCHMARK(asciimath_lines_bytes)->Apply(text_sizes);
BENCHMARK(asciimath_rewrites_bytes)->Apply(text_sizes);
BENCHMARK(asciimath_rewrites_brackets_bytes)->Apply(text_sizes);
BENCHMARK(latex_row_bytes)->Apply(text_sizes);
BENCHMARK(latex_lines_bytes)->Apply(text_sizes);
BENCHMARK(speech_row_bytes)->Apply(text_sizes);
BENCHMARK(speech_lines_bytes)->Apply(text_sizes);

}  // namespace
