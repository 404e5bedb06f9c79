#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// One scratch folder per fuzz process: the input is written there as a file of the given name,
// and the import's output folder below it is emptied before every run.
class word_fuzz_folder {
 public:
  word_fuzz_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmorant-word-fuzz-XXXXXX").native();
    if (mkdtemp(pattern.data()) != nullptr) root = pattern;
  }
  ~word_fuzz_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  std::string input(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    std::error_code ignored;
    std::filesystem::remove_all(root / "out", ignored);
    const std::filesystem::path path = root / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
  }
  std::string output() const { return (root / "out").string(); }
  std::string pictures() const { return (root / "out" / "pic").string(); }

  // Every file the import wrote stands in the output folder.
  bool only_output_written(const std::string& inputName) const {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const std::filesystem::path relative = std::filesystem::relative(it->path(), root);
      const std::string first = relative.begin()->string();
      if (first != "out" && first != inputName) return false;
    }
    return true;
  }

 private:
  std::filesystem::path root;
};
