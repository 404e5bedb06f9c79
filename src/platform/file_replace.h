#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Replacing a file so that a crash at any moment leaves either the old or the new file whole:
// the bytes go to a fresh temporary file "<file>.XXXXXX" beside it, are flushed to disk, and the
// temporary file is then renamed over the file.

// The first half: the temporary file with the bytes, flushed; nullopt (and nothing left behind)
// on failure.
std::optional<std::filesystem::path> write_temporary_file(const std::filesystem::path& file, std::string_view bytes);

// The second half: renames the temporary file over the file; on failure the temporary file is removed.
bool commit_temporary_file(const std::filesystem::path& temporary, const std::filesystem::path& file);

// Both halves; the file's folder is created when missing.
bool replace_file_atomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
