#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "real_fonts.h"

#include "app/clipboard/clipboard_conversions.h"
#include "app/clipboard/export_texts.h"
#include "app/clipboard/mime_clipboard.h"
#include "editing/ceqn_document_file.h"
#include "editing/equation_clipboard_writer.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/picture_items.h"
#include "pictures/pdf/pdf_export.h"
#include "pictures/pdf/pdf_fonts.h"
#include "platform/clipboard.h"

// The jobs as users get them: each goes through the entry that `eqtool` and the clipboard take,
// from the own text of a typical document to the finished text or picture, the packed own text
// it carries included. items_per_second counts documents.
namespace {

// The quadratic formula, a sum with limits and scripts, a fenced fraction and a root with an
// index: 55 boxes under the settings block of a new document.
const std::string& typical_document() {
  static const std::string text = [] {
    std::ifstream in(std::filesystem::path(VELMORANT_BENCH_DATA) / "typical.qjf", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  return text;
}

template <export_target target>
void own_text_to(benchmark::State& state) {
  const ImpExpOptionValues values;
  std::string out;
  for (auto _ : state) {
    if (!export_text(target, values, typical_document(), export_use::file, out)) {
      state.SkipWithError("the conversion failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(own_text_to<export_target::mathml>)->Name("own_text_to_mathml");
BENCHMARK(own_text_to<export_target::latex>)->Name("own_text_to_latex");

// With the program's fonts, as `eqtool` and the window measure.
void read_and_lay_out(benchmark::State& state) {
  const installed_engine engine;
  for (auto _ : state) {
    const std::unique_ptr<ceqn_editor> editor = load_document_text(typical_document());
    if (editor == nullptr) {
      state.SkipWithError("the document did not read");
      break;
    }
    benchmark::DoNotOptimize(editor.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(read_and_lay_out);

void svg_picture(benchmark::State& state) {
  const installed_engine engine;
  const std::filesystem::path outlines = std::filesystem::path(VELMORANT_FONT_DIR) / "svg";
  for (auto _ : state) {
    platform::memory_clipboard clipboard;
    if (!add_svg_picture(typical_document(), clipboard, outlines)) {
      state.SkipWithError("the picture failed");
      break;
    }
    benchmark::DoNotOptimize(clipboard.get(clipboard_svg_format));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(svg_picture)->Unit(benchmark::kMicrosecond);

// At the copy rate of a fresh install, 100 %.
void png_picture(benchmark::State& state) {
  const installed_engine engine;
  for (auto _ : state) {
    platform::memory_clipboard clipboard;
    if (!clipboard_pictures(typical_document(), copy_png, clipboard)) {
      state.SkipWithError("the picture failed");
      break;
    }
    benchmark::DoNotOptimize(clipboard.get("image/png"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(png_picture)->Unit(benchmark::kMicrosecond);

// A copy in the window at the copy rate of a fresh install: the PNG picture and the SVG picture.
void png_and_svg_copy(benchmark::State& state) {
  const installed_engine engine;
  const std::filesystem::path outlines = std::filesystem::path(VELMORANT_FONT_DIR) / "svg";
  for (auto _ : state) {
    platform::memory_clipboard clipboard;
    if (!clipboard_pictures_with_svg(typical_document(), copy_png, clipboard, outlines)) {
      state.SkipWithError("the pictures failed");
      break;
    }
    benchmark::DoNotOptimize(clipboard.get(clipboard_svg_format));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(png_and_svg_copy)->Unit(benchmark::kMicrosecond);

// As `eqtool export --to pdf` makes it after the process's first picture: the catalogue over the
// program's fonts and the system's stays.
void pdf_picture(benchmark::State& state) {
  const installed_engine engine;
  cepsf_fontname catalogue({VELMORANT_FONT_DIR, "/usr/share/fonts"});
  pdf_font_catalogue fonts(catalogue, VELMORANT_FONT_DIR);
  std::string pdf;
  std::string error;
  for (auto _ : state) {
    const std::unique_ptr<ceqn_editor> editor = load_document_text(typical_document(), export_view_rate);
    if (editor == nullptr || !pdf_export(*editor, current_eps_options(), fonts, pdf, error)) {
      state.SkipWithError("the picture failed");
      break;
    }
    benchmark::DoNotOptimize(pdf.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(pdf_picture)->Unit(benchmark::kMicrosecond);

}  // namespace
