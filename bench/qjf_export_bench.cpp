#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "platform/import_export_values.h"

// Own text to MathML and to LaTeX with the options of a fresh install, for a typical equation of
// about 40 nodes under the full settings block the editor writes (items_per_second counts
// documents). The annotation the caller packs is made once, outside the loop.
namespace {

// The quadratic formula, a sum with limits, a root with an index and a fenced fraction.
constexpr const char* content =
    "\\CONTENT{\\B{\\C(x)\\S(187)\\T(8){\\B{\\C(-b)\\S(378)\\T(11){\\B{\\C(b)\\T(23){\\B{}\\B{\\C(2)}}"
    "\\C(-4ac)}\\V(0)}}\\B{\\C(2a)}\\V(21)}\\C(+)\\T(37){\\B{\\C(i)\\T(23){\\B{}\\B{\\C(2)}}}\\B{\\C(i)"
    "\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}\\C(-)\\T(12){\\B{\\C(y)}\\B{\\C(3)}\\V(0)}\\T(0){\\B{\\T(8){"
    "\\B{\\C(1)}\\B{\\C(k)}\\V(21)}}\\V(3)\\V(4)}}}\r";

std::string typical_document() {
  const std::filesystem::path sample =
      std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export" / "elements.qjf";
  std::ifstream in(sample, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return whole.substr(0, whole.find("\\CONTENT")) + content;
}

std::string embedded(const std::string& qjf) {
  int size = 0;
  const auto blob = blob_pack(qjf.data(), qjf.size(), &size);
  return encode_equation_data(std::string_view(reinterpret_cast<const char*>(blob->buffer.data()),
                                               static_cast<std::size_t>(size)));
}

void qjf_to_mathml(benchmark::State& state) {
  const std::string qjf = typical_document();
  const std::string annotation = embedded(qjf);
  const MathMLExportParams params = MakeMathMLExportParams(platform::import_export_values{});
  std::string out;
  if (const CMlConversionResult first = ConvertQjfToMathML(qjf, out, &params, "converter", annotation, {}); !first) {
    state.SkipWithError(first.error.GetMethodName().c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertQjfToMathML(qjf, out, &params, "converter", annotation, {}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(qjf_to_mathml);

void qjf_to_latex(benchmark::State& state) {
  const std::string qjf = typical_document();
  const std::string annotation = embedded(qjf);
  const LatexExportParams params = MakeLatexExportParams(platform::import_export_values{}, latex_variant_latex);
  std::string out;
  if (const CMlConversionResult first = ConvertQjfToLatex(qjf, out, &params, "converter", annotation, {}); !first) {
    state.SkipWithError(first.error.GetMethodName().c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertQjfToLatex(qjf, out, &params, "converter", annotation, {}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(qjf_to_latex);

}  // namespace
