#include <string>

#include <benchmark/benchmark.h>

#include "convert/entry/cml_convert.h"

// MathML to own text. A typical equation of some 40 nodes (items_per_second counts equations),
// and a document whose size grows to 10,000 elements, to show the time grows linearly.
namespace {

const std::string equation =
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo>"
    "<mi>b</mi><mo>&#xB1;</mo><msqrt><msup><mi>b</mi><mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi>"
    "</msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow></mfrac><mo>+</mo><munderover><mo>&#x2211;</mo><mrow>"
    "<mi>i</mi><mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover><msub><mi>y</mi><mi>i</mi></msub><mo>(</mo>"
    "<mi>&#x3B1;</mi><mo>+</mo><mi>&#x3B2;</mi><mo>)</mo></mrow></math>";

ImportParams first_math() {
  ImportParams params;
  params.readerOption = 1;
  return params;
}

void mathml_import_equation(benchmark::State& state) {
  const ImportParams params = first_math();
  for (auto _ : state) {
    std::string out;
    benchmark::DoNotOptimize(ConvertMathMLToQjf(equation, out, &params));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mathml_import_equation);

// One group holds ten elements: a fenced sum, a fraction and a script.
std::string document_of(int elements) {
  std::string text = "<math><mrow>";
  for (int i = 0; i < elements / 10; ++i) {
    text += "<mo>(</mo><mi>a</mi><mo>+</mo><mn>1</mn><mo>)</mo><mfrac><mi>x</mi><mi>y</mi></mfrac>"
            "<msup><mi>z</mi><mn>2</mn></msup>";
  }
  return text + "</mrow></math>";
}

void mathml_import_elements(benchmark::State& state) {
  const ImportParams params = first_math();
  const std::string text = document_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string out;
    benchmark::DoNotOptimize(ConvertMathMLToQjf(text, out, &params));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(mathml_import_elements)->RangeMultiplier(2)->Range(625, 10000)->Complexity(benchmark::oN);

}  // namespace
