#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A font file as it stands: the same file changed on disk is another key.
struct font_file_key {
  std::string file;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  bool operator==(const font_file_key&) const = default;
};

// Nothing when the file cannot be read or is too large to carry in a picture.
std::optional<font_file_key> font_file_key_of(const std::filesystem::path& file);

// A font file's bytes, shared by the pictures of a process while the file stays as it was: a
// face of double-byte text is several MB, read again for every picture otherwise. Null as above.
std::shared_ptr<const std::string> font_file_bytes(const std::filesystem::path& file);
