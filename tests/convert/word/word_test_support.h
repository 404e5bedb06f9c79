#pragma once

// Helpers of the Word import tests: the fixtures, the public corpora, files and folders.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::filesystem::path word_fixtures() { return std::filesystem::path(VELMORANT_TEST_DATA) / "word"; }

// The public corpora beside the project, or where VELMORANT_CORPORA points.
inline std::filesystem::path word_corpora() {
  if (const char* set = std::getenv("VELMORANT_CORPORA"); set != nullptr && *set != '\0') return set;
  return std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / ".." / "shared" / "corpora";
}

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  const std::string text = read_text(path);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Every regular file below the folder, as paths relative to it, sorted.
inline std::vector<std::string> files_below(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The content block of an own-text document: the line after "\CONTENT" and "{".
inline std::string content_line(const std::string& document) {
  const std::size_t at = document.find("\\CONTENT\n{\n");
  if (at == std::string::npos) return "!no content";
  const std::size_t from = at + 11;
  return document.substr(from, document.find('\n', from) - from);
}
