/*
 * Forwards to platform::write_output_file and drops its error text; callers learn only success or
 * failure.
 */
#include "app/saved_file.h"

#include <string>

#include "platform/output_file.h"

bool write_saved_file(const std::filesystem::path& target, std::string_view bytes) {
  std::string ignored;
  return platform::write_output_file(target, bytes, ignored);
}
