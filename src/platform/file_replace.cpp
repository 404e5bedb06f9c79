/*
 * Writes bytes to a temporary file next to the target and renames it into place. The temporary
 * name returned by the first half is what the second half takes, and until the rename the target
 * itself is untouched.
 */
#include "platform/file_replace.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace platform {

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that takes nothing would otherwise repeat forever, and it sets no errno of its own.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    // A short write is normal: if 4096 of 10000 bytes were taken, the loop goes on with the
    // remaining 5904.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<std::filesystem::path> write_temporary_file(const std::filesystem::path& file, std::string_view bytes,
                                                          const temporary_file_access& access) {
  std::string temporary = file.native() + ".XXXXXX";
  // mkstemp fills in the X characters in place, so the string must be writable and afterwards
  // holds the real name.
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return std::nullopt;
  int failure = 0;
  if (::fchmod(descriptor, access.mode) != 0 || !write_all(descriptor, bytes) || ::fsync(descriptor) != 0) {
    failure = errno;
  }
  // Only a privileged writer can give the file back to its owner; others own what they write.
  if (failure == 0 && access.owner != nullptr && ::geteuid() == 0 &&
      ::fchown(descriptor, access.owner->st_uid, access.owner->st_gid) != 0) {
    failure = errno;
  }
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    // unlink may change errno, so the first failure is put back for the caller.
    errno = failure;
    return std::nullopt;
  }
  return std::filesystem::path(temporary);
}

bool commit_temporary_file(const std::filesystem::path& temporary, const std::filesystem::path& file) {
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int failure = errno;
    ::unlink(temporary.c_str());
    errno = failure;
    return false;
  }
  return true;
}

bool replace_file_atomically(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  const std::optional<std::filesystem::path> temporary = write_temporary_file(file, bytes);
  return temporary && commit_temporary_file(*temporary, file);
}

}  // namespace platform
