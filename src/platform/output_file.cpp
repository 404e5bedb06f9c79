#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/file_replace.h"

namespace platform {

namespace {

// Links followed before the target counts as a loop, as the kernel's own limit.
constexpr int max_links = 40;

std::string reason(int code) { return std::generic_category().message(code); }

// The path a chain of symbolic links ends at, which need not exist yet; errno set when the
// chain is too long or cannot be read.
std::optional<std::filesystem::path> link_target(std::filesystem::path path) {
  for (int hop = 0; hop < max_links; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    std::array<char, 4096> text{};
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) == text.size()) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    const std::filesystem::path next(std::string(text.data(), static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  errno = ELOOP;
  return std::nullopt;
}

// A device, pipe or socket takes the bytes where it is; there is nothing to rename over it.
int write_in_place(const std::filesystem::path& target, std::string_view bytes) {
  const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return errno;
  int failure = write_all(descriptor, bytes) ? 0 : errno;
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  return failure;
}

// The usual permissions of a new file: 0666 less the umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The bytes in a new file beside `file`, renamed over it; `existing` is the file's status when
// it exists, whose permissions and owner the new file keeps.
int replace_whole(const std::filesystem::path& file, std::string_view bytes, const struct stat* existing) {
  const temporary_file_access access{.mode = existing != nullptr ? existing->st_mode & 07777 : new_file_mode(),
                                     .owner = existing};
  const std::optional<std::filesystem::path> temporary = write_temporary_file(file, bytes, access);
  return temporary && commit_temporary_file(*temporary, file) ? 0 : errno;
}

int write_target(const std::filesystem::path& target, std::string_view bytes) {
  struct stat status {};
  // Followed by the kernel, which also knows the links under /proc that name pipes.
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return write_in_place(target, bytes);
  }
  const std::optional<std::filesystem::path> file = link_target(target);
  if (!file) return errno;
  if (::stat(file->c_str(), &status) != 0) {
    if (errno != ENOENT) return errno;
    return replace_whole(*file, bytes, nullptr);
  }
  // A file nobody may write is kept, whoever writes (root passes every access check).
  if ((status.st_mode & 0222) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, file->c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return replace_whole(*file, bytes, &status);
}

}  // namespace

bool write_output_file(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  const int failure = write_target(target, bytes);
  if (failure == 0) return true;
  error = "cannot write " + target.string() + ": " + reason(failure);
  return false;
}

}  // namespace platform
