/*
 * Reads font files and shares their bytes between callers through one process-wide store. The key
 * is built from path, size and write time before the store is asked, so a changed file is read
 * anew.
 */
#include "pictures/eps/font_file_bytes.h"

#include <system_error>

#include "core/recent_values.h"
#include "pictures/equation_data/picture_data_file.h"

namespace {

// Larger font files are not carried; the picture then names the face only.
constexpr std::uintmax_t max_font_file = 32u << 20;
// The files read last, by bytes.
constexpr std::size_t kept_font_file_bytes = 64u << 20;

}  // namespace

std::optional<font_file_key> font_file_key_of(const std::filesystem::path& file) {
  std::error_code error;
  font_file_key key{file.string(), std::filesystem::file_size(file, error), {}};
  if (error || key.size > max_font_file) return std::nullopt;
  // The size error has to be tested before this call, which overwrites the error code.
  key.written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return key;
}

std::shared_ptr<const std::string> font_file_bytes(const std::filesystem::path& file) {
  const std::optional<font_file_key> key = font_file_key_of(file);
  if (!key) return nullptr;
  // Entries are weighed by their byte count, so the limit applies to memory and not to the number
  // of files.
  static recent_values<font_file_key, std::string> kept(
      kept_font_file_bytes, [](const font_file_key&, const std::string& bytes) { return bytes.size(); });
  return kept.find_or_make(*key, [&file]() -> std::shared_ptr<const std::string> {
    std::optional<std::string> bytes = read_picture_file(file);
    if (!bytes) return nullptr;
    return std::make_shared<const std::string>(std::move(*bytes));
  });
}
