#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "eqtool_export.h"
#include "eqtool_services.h"

// One picture a document as `eqtool export --to FORMAT` makes it after the process's first, the
// documents taken in turn: the document's own text read and laid out, the picture drawn with the
// equation data it carries (the packed own text), and the file written. The services stay, as in
// one process; messages are dropped. items_per_second counts pictures.
inline void export_documents(benchmark::State& state, const std::string& format,
                             const std::vector<std::string>& documents) {
  std::ostream messages(nullptr);
  const tool_services services(tool_fonts::real, VELMORANT_FONT_DIR, std::nullopt, messages);
  // A memory-backed folder where there is one, so the figure is the export's cost, not the disk's.
  const std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  const std::filesystem::path out = folder / ("velmorant_bench_picture." + format);
  std::string error;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::unique_ptr<ceqn_editor> editor =
        load_document_text(documents[next], picture_view_rate(format, default_export_zoom));
    next = (next + 1) % documents.size();
    if (editor == nullptr || !export_picture(*editor, format, VELMORANT_FONT_DIR, default_export_zoom, out, error)) {
      state.SkipWithError(error.empty() ? "the document did not read" : error.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (std::filesystem::exists(out)) state.SetLabel(std::to_string(std::filesystem::file_size(out)) + " bytes");
  std::filesystem::remove(out);
}

// The documents of the files, as above.
inline void export_pictures(benchmark::State& state, const std::string& format,
                            const std::vector<std::filesystem::path>& sources) {
  std::vector<std::string> documents;
  for (const std::filesystem::path& source : sources) {
    std::ifstream in(source, std::ios::binary);
    documents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  export_documents(state, format, documents);
}

// The typical document.
inline void export_typical_picture(benchmark::State& state, const std::string& format) {
  export_pictures(state, format, {std::filesystem::path(VELMORANT_BENCH_DATA) / "typical.qjf"});
}
