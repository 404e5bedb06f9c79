#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Replacing a file so that a crash at any moment leaves either the old or the new file whole:
// the bytes go to a fresh temporary file "<file>.XXXXXX" beside it, are flushed to disk, and the
// temporary file is then renamed over the file.

// What a temporary file takes instead of the private permissions and the writer's ownership it is
// made with: `mode`, and the owner and group of `owner` where the writer may give files away.
struct temporary_file_access {
  mode_t mode = 0600;
  const struct stat* owner = nullptr;
};

// The first half: the temporary file with the bytes, flushed; nullopt (and nothing left behind)
// on failure, with errno saying why.
std::optional<std::filesystem::path> write_temporary_file(const std::filesystem::path& file, std::string_view bytes,
                                                          const temporary_file_access& access = {});

// The second half: renames the temporary file over the file; on failure the temporary file is
// removed and errno says why.
bool commit_temporary_file(const std::filesystem::path& temporary, const std::filesystem::path& file);

// Both halves; the file's folder is created when missing.
bool replace_file_atomically(const std::filesystem::path& file, std::string_view bytes);

// Writes all the bytes to the descriptor, again after an interruption; false with errno set (a
// device that takes nothing gives ENOSPC).
bool write_all(int descriptor, std::string_view bytes);

}  // namespace platform
