/*
 * Carries equation data in a BMP picture behind a signature, and gets it back by searching the
 * file for that signature.
 */
#include <string>

#include "pictures/picture_data.h"
#include "pictures/picture_data_file.h"

namespace {

constexpr std::string_view bmp_signature = "VelmoranQJF ";

}  // namespace

bool bmp_append_equation_data(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string_view data) {
  std::string annotation(bmp_signature);
  annotation.append(data);
  return copy_with_annotation(source, target, 0, annotation);
}

bool bmp_read_equation_data(const std::filesystem::path& path, std::string& data) {
  std::optional<picture_search> search = open_picture_search(path);
  if (!search) return false;
  const std::optional<std::int64_t> at = find_signature(search->file.get(), search->length, bmp_signature);
  if (!at) return false;
  // No length is stored, so everything from the end of the signature to the end of the file is
  // returned: a signature ending at 1000 in a 1500-byte file gives 500 bytes.
  const std::int64_t start = *at + static_cast<std::int64_t>(bmp_signature.size());
  return read_picture_bytes(search->file.get(), search->length, start, search->length - start, data);
}
