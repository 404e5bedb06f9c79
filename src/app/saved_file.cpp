#include "app/saved_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/file_replace.h"

namespace {

// The permissions the saved file gets.
mode_t saved_file_mode(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool write_saved_file(const std::filesystem::path& target, std::string_view bytes) {
  const mode_t mode = saved_file_mode(target);
  const std::optional<std::filesystem::path> temporary = platform::write_temporary_file(target, bytes);
  if (!temporary) return false;
  if (::chmod(temporary->c_str(), mode) != 0) {
    ::unlink(temporary->c_str());
    return false;
  }
  return platform::commit_temporary_file(*temporary, target);
}
