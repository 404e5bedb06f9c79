#include <cstdint>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "eqtool_export_job.h"
#include "real_fonts.h"

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "pictures/raster/dib_image.h"
#include "pictures/raster/image_export.h"
#include "pictures/raster/image_render.h"
#include "platform/freetype_font_engine.h"

namespace {

// A typical equation: y = (x + 1) / sqrt(x), a fraction over a square root with a stretchy bar.
constexpr const char* typical =
    "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
    "\\CONTENT\r{\r\\B{\\C(y)\\S(187)\\T(6,1){\\B{\\C(x)\\S(378)\\C(1)}\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}\\V(25)}}\r}\r";

// The equation data a picture of it carries, of a typical length.
const std::string equation_data(600, 'Q');

// One PNG export at 100 %: the screen painter draws the picture, which is encoded, made
// transparent, annotated and written to a file.
void png_export_typical(benchmark::State& state) {
  const installed_engine engine;
  platform::freetype_font_engine fonts(VELMORANT_FONT_DIR);
  const std::string text = typical;
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceqn_editor editor;
  ceq_ptr owned_root = reader.import_document(&stream, 0);
  ceq* const root = owned_root.get();
  editor.set_root(std::move(owned_root));
  editor.relayout(root);
  editor.set_caret(root, nullptr);
  editor.set_view_rate(100);
  // A memory-backed folder where there is one, so the figure is the export's cost, not the disk's.
  const std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  const std::filesystem::path target = folder / "velmorant_bench_equation.png";
  std::string error;
  for (auto _ : state) {
    CDibImage image;
    if (!draw_equation_image(editor, fonts, 100, image, error) ||
        !png_export(target, image, equation_data, png_background::transparent)) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(target)) + " bytes");
  std::filesystem::remove(target);
}
BENCHMARK(png_export_typical)->Unit(benchmark::kMicrosecond);

// As users get it: through `eqtool export --to png`, the carried own text included.
void eqtool_export_png(benchmark::State& state) { export_typical_picture(state, "png"); }
BENCHMARK(eqtool_export_png)->Unit(benchmark::kMicrosecond);

}  // namespace
