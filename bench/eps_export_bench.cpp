#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "real_fonts.h"

#include "core/mybufferinputstream.h"
#include "model/ceq_free.h"
#include "model/ceqn.h"
#include "model/ceqn_import_mgr.h"
#include "pictures/cepsf_fontname.h"
#include "pictures/eps_document.h"

namespace {

// A typical equation: y = (x + 1) / sqrt(x), a fraction over a square root with a stretchy bar.
constexpr const char* typical =
    "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
    "\\CONTENT\r{\r\\B{\\C(y)\\S(187)\\T(6,1){\\B{\\C(x)\\S(378)\\C(1)}\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}\\V(25)}}\r}\r";

void eps_export_typical(benchmark::State& state) {
  const installed_engine fonts;
  const std::string text = typical;
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceqn eqn;
  eqn.set_root(reader.import_document(&stream, 0));
  eqn.relayout(eqn.root());
  cepsf_fontname catalogue({VELMORANT_FONT_DIR});
  std::string document;
  std::string body;
  for (auto _ : state) {
    eps_export(eqn, eps_options{}, catalogue, document, body);
    benchmark::DoNotOptimize(document.data());
  }
  state.SetLabel(std::to_string(document.size()) + " bytes");
}
BENCHMARK(eps_export_typical)->Unit(benchmark::kMicrosecond);

}  // namespace
