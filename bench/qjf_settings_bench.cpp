/*
 * Times reading and writing the settings document of a default-constructed equation. The text to
 * read is produced by the same writer that the write benchmark times, so the reader gets what the
 * exporter currently writes and no sample file is needed.
 */
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_settings_reader.h"

namespace {

// The settings document of an equation with the built-in settings: what every new equation reads
// from the default-settings file.
const std::string& default_settings_text() {
  static const std::string text = [] {
    const ceqn equation;
    ceqn_export_mgr writer;
    mystring out;
    writer.write_settings_document(equation, out);
    // Copied into a string of its own because out ends with this lambda.
    return std::string(out.view());
  }();
  return text;
}

void read_settings_document(benchmark::State& state) {
  const std::string& text = default_settings_text();
  for (auto _ : state) {
    // A fresh record per iteration keeps earlier values from carrying over.
    ceqn_settings record;
    benchmark::DoNotOptimize(import_settings(std::span<const char>(text.data(), text.size()), record));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(read_settings_document);

void write_settings_document(benchmark::State& state) {
  const ceqn equation;
  ceqn_export_mgr writer;
  for (auto _ : state) {
    mystring out;
    writer.write_settings_document(equation, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(write_settings_document);

}  // namespace
