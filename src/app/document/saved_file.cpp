/*
 * Thin wrappers for whole-file writes and reads that turn failures into false or nothing.
 */
#include "app/document/saved_file.h"

#include <fstream>
#include <system_error>

#include "platform/output_file.h"

bool write_saved_file(const std::filesystem::path& target, std::string_view bytes) {
  std::string ignored;
  return platform::write_output_file(target, bytes, ignored);
}

std::optional<std::string> read_saved_file(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A size equal to the limit is still accepted. An empty file gives an empty string, not nullopt,
  // because zero bytes are asked for and zero are read.
  if (error || size > limit) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The size read before caps what is read, even for a file that grows meanwhile.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}
