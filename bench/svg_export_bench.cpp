#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "real_fonts.h"

#include "core/mybufferinputstream.h"
#include "model/ceq_free.h"
#include "model/ceqn.h"
#include "model/ceqn_import_mgr.h"
#include "pictures/svg_export.h"

namespace {

// A typical equation: y = (x + 1) / sqrt(x), a fraction over a square root with a stretchy bar.
constexpr const char* typical =
    "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
    "\\CONTENT\r{\r\\B{\\C(y)\\S(187)\\T(6,1){\\B{\\C(x)\\S(378)\\C(1)}\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}\\V(25)}}\r}\r";

// The whole export with its relayout, as Save as SVG runs it, glyphs embedded as outlines.
void svg_export_typical(benchmark::State& state) {
  const installed_engine fonts;
  const std::string text = typical;
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceqn eqn;
  eqn.set_root(reader.import_document(&stream, 0));
  eqn.relayout(eqn.root());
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

}  // namespace
