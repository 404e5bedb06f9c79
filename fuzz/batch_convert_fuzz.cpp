#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/batch/cbatch_convert.h"
#include "fuzz_require.h"
#include "platform/platform_doubles.h"

namespace {

// The input is a file name, a line feed, one byte that picks the target and the file's bytes; the
// name picks the reader. Names keep letters, digits, ".", "-" and "_" and at most 40 of them, so
// every file lands in the fuzzing process's own folder.
constexpr std::size_t max_name = 40;

std::string file_name(std::string_view line) {
  std::string name;
  for (const char c : line.substr(0, max_name)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    if (plain) name += c;
  }
  if (name.empty() || name == "." || name == "..") name = "input";
  return name;
}

// The input and output folders of one fuzzing process, removed when the process ends.
struct run_folders {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("batch_convert_fuzz." + std::to_string(getpid()));
  std::filesystem::path in = root / "in";
  std::filesystem::path out = root / "out";
  run_folders() {
    std::filesystem::create_directories(in);
    std::filesystem::create_directories(out);
  }
  ~run_folders() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

std::size_t entries(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

}  // namespace

// Any bytes under any name to any target: the run counts the file once, a failed file leaves
// nothing in the output folder (no half output, no temporary file), and a converted one its output.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const run_folders folders;
  const installed_doubles doubles;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  if (line_end == std::string_view::npos || line_end + 1 >= input.size()) return 0;
  const std::string name = file_name(input.substr(0, line_end));
  const int target = static_cast<unsigned char>(input[line_end + 1]) % (batch_last_target + 1);
  const std::string_view bytes = input.substr(line_end + 2);
  const std::filesystem::path file = folders.in / name;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  require(out != nullptr);
  require(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
  require(std::fclose(out) == 0);

  batch_settings settings;
  settings.output_folder = folders.out;
  settings.target_kind = target;
  settings.logging_flag = 1;
  const std::string extension = CBatchConvert::GetInputExtension(file);
  const bool word = extension == ".doc" || extension == ".docx";
  {
    CBatchConvert run(settings);
    const bool converted = run.ConvertFile(file);
    require(run.files_tried() == 1);
    require(run.files_converted() == (converted ? 1 : 0));
    require(converted == (run.error_code() == batch_ok));
    if (!word) require(entries(folders.out) == (converted ? 1u : 0u));
    run.EndRun();
    require(run.log_text().find(" files converted\r\nConversion End. ") != std::string::npos);
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  for (const auto& entry : std::filesystem::directory_iterator(folders.out)) std::filesystem::remove_all(entry, ignored);
  return 0;
}
