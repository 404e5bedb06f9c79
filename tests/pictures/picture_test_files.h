#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/temporary_folder.h"

// A fresh folder for one test's files, removed with everything in it at the end.
class picture_folder {
 public:
  std::filesystem::path operator/(std::string_view name) const { return scratch_.path() / name; }
  const std::filesystem::path& path() const { return scratch_.path(); }
  // The names of the files in the folder.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
      found.push_back(entry.path().filename());
    }
    return found;
  }

 private:
  temporary_folder scratch_;
};

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Printable data of `size` bytes, as the equation data of a picture is.
inline std::string printable_data(std::size_t size) {
  std::string data(size, ' ');
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(0x21 + (i * 7 + i / 13) % 94);
  return data;
}

// True when a checking program is installed (pngcheck, ImageMagick's identify).
inline bool have_program(const char* name) {
  const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

// The exit status of a command run through the shell, with its output discarded.
inline int run_quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
