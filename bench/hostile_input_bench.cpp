#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/latex_own_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "core/mybufferinputstream.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "real_fonts.h"

// Outside texts from 10 KB to 1 MB through what opening or pasting them runs: read, laid out with
// the real fonts and written back. The time per byte must stay flat (the Big O line says N).
namespace {

// The sizes of every case, measured in the steady state: the first pass over a size carves the
// node pool's chunks out of fresh memory, whose page clearing by the system would cost the 1 MB
// case many times what it costs once the pool holds them, so a warm-up pass runs first and
// enough passes follow for the time per byte to settle.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20);
  b->MinWarmUpTime(0.5)->MinTime(3.0);
  b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

std::string document_of(const std::string& content) {
  return "\\INFORMATION{\\CREATOR(Velmorant Win v8.42)\\VERSION(5,7,0)}\\SETTING{\\BKCLR(0)}\\CONTENT{" + content + "}";
}

// A document of one text run of the size.
std::string run_document(std::int64_t size) {
  return document_of("\\B{\\C(" + std::string(static_cast<std::size_t>(size), 'a') + ")}");
}

// A TeX formula of the size: a sum of scripted terms.
std::string tex_formula(std::int64_t size) {
  std::string out = "$";
  while (static_cast<std::int64_t>(out.size()) < size) out += "x_{i}^{2}+";
  out += "y$";
  return out;
}

// Reads, lays out and writes a document back, with every setting the conversions read.
std::string open_lay_out_and_write(const std::string& text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceqn equation;
  equation.set_root(reader.import_document(&stream, 0));
  if (equation.root() == nullptr) return {};
  equation.relayout(equation.root());
  ceqn_export_mgr writer;
  mystring out;
  writer.write_document(equation, out);
  return std::string(out.view());
}

void finish(benchmark::State& state, std::int64_t size) {
  state.SetBytesProcessed(state.iterations() * size);
  state.SetComplexityN(size);
}

void own_text_run(benchmark::State& state) {
  const installed_engine fonts;
  const std::string text = run_document(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(open_lay_out_and_write(text).size());
  finish(state, state.range(0));
}
BENCHMARK(own_text_run)->Apply(sizes);

// The document of one text run of the size written out by a conversion of its own text.
template <typename Convert>
void run_converted(benchmark::State& state, Convert convert) {
  const std::string text = open_lay_out_and_write(run_document(state.range(0)));
  for (auto _ : state) {
    std::string out;
    if (!convert(text, out)) state.SkipWithError("the document did not convert");
    benchmark::DoNotOptimize(out.data());
  }
  finish(state, state.range(0));
}

void own_text_run_to_mathml(benchmark::State& state) {
  const MathMLExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToMathML(text, out, &params, "", "", ""));
  });
}
BENCHMARK(own_text_run_to_mathml)->Apply(sizes);

void own_text_run_to_latex(benchmark::State& state) {
  const LatexExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToLatex(text, out, &params, "", "", ""));
  });
}
BENCHMARK(own_text_run_to_latex)->Apply(sizes);

void own_text_run_to_ascii_math(benchmark::State& state) {
  const AsciiMathExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToAsciiMath(text, out, &params));
  });
}
BENCHMARK(own_text_run_to_ascii_math)->Apply(sizes);

void own_text_run_to_speech(benchmark::State& state) {
  const SpeechExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToMathSpeech(text, out, &params));
  });
}
BENCHMARK(own_text_run_to_speech)->Apply(sizes);

void tex_formula_pasted(benchmark::State& state) {
  const installed_engine fonts;
  const std::string formula = tex_formula(state.range(0));
  for (auto _ : state) {
    std::string own;
    if (!tex_own_text(formula, own)) state.SkipWithError("the formula did not read");
    benchmark::DoNotOptimize(open_lay_out_and_write(own).size());
  }
  finish(state, state.range(0));
}
BENCHMARK(tex_formula_pasted)->Apply(sizes);

}  // namespace
