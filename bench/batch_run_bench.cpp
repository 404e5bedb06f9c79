#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "eqtool_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int documents = 1000;

// 1,000 own documents made from the project's fixtures, in a folder of their own on the temporary
// folder's disk, so that what a run flushes costs what it costs there.
class document_folder {
 public:
  document_folder() {
    root_ = fs::temp_directory_path() / ("velmorant_batch_bench." + std::to_string(::getpid()));
    fs::create_directories(root_ / "in");
    std::vector<fs::path> seeds;
    for (const char* folder : {"convert/export", "qjf/documents"}) {
      for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VELMORANT_TEST_DATA) / folder)) {
        if (entry.path().extension() == ".qjf") seeds.push_back(entry.path());
      }
    }
    std::sort(seeds.begin(), seeds.end());
    for (int n = 0; n < documents && !seeds.empty(); ++n) {
      const fs::path file = root_ / "in" / ("eq" + std::to_string(n) + ".qjf");
      fs::copy_file(seeds[static_cast<std::size_t>(n) % seeds.size()], file);
      files_.push_back(file.string());
    }
  }
  ~document_folder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  document_folder(const document_folder&) = delete;
  document_folder& operator=(const document_folder&) = delete;

  const fs::path& root() const { return root_; }
  const std::vector<std::string>& files() const { return files_; }

 private:
  fs::path root_;
  std::vector<std::string> files_;
};

// One eqtool command in process, into an output folder emptied before each run; items_per_second
// counts documents.
void run_command(benchmark::State& state, const document_folder& inputs, std::vector<std::string> args) {
  const fs::path out = inputs.root() / "out";
  std::ostringstream printed;
  std::ostringstream errors;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all(out, ignored);
    printed.str({});
    state.ResumeTiming();
    if (run_eqtool(args, printed, errors, VELMORANT_FONT_DIR) != 0) {
      state.SkipWithError(errors.str().c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * documents);
}

// File > Convert's run as `eqtool batch --target TARGET --out OUT` makes it.
void batch_target(benchmark::State& state, const char* target) {
  const document_folder inputs;
  std::vector<std::string> args = {"batch", "--target", target, "--out", (inputs.root() / "out").string()};
  args.insert(args.end(), inputs.files().begin(), inputs.files().end());
  run_command(state, inputs, args);
}

// `eqtool convert --to mathml --batch DIR`: the conversions alone, nothing written.
void convert_batch_mathml(benchmark::State& state) {
  const document_folder inputs;
  run_command(state, inputs, {"convert", "--to", "mathml", "--batch", (inputs.root() / "in").string()});
}

}  // namespace

BENCHMARK_CAPTURE(batch_target, mathml, "mathml")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(batch_target, png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(convert_batch_mathml)->Unit(benchmark::kMillisecond)->UseRealTime();
