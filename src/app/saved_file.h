#pragma once

#include <filesystem>
#include <string_view>

// Writes a saved file whole or not at all: the bytes go to a new file beside the target, are
// flushed to disk, and that file is renamed over the target. An existing target keeps its
// permissions; a new one gets the usual ones (0666 less the process's umask). False, with the
// target as it was and no temporary file left, when any step fails.
bool write_saved_file(const std::filesystem::path& target, std::string_view bytes);
