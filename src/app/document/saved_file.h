#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes a saved file the way every exported file is written (platform/output_file.h): a regular
// file is replaced whole or not at all and keeps its permissions, a link is followed, a device is
// written in place. False, with a regular target as it was, when any step fails.
bool write_saved_file(const std::filesystem::path& target, std::string_view bytes);

// The bytes of a file the program reads back (a clip, a style set, a colour or tips file);
// nothing when it is larger than `limit` bytes, is no file or cannot be read whole.
std::optional<std::string> read_saved_file(const std::filesystem::path& file, std::uintmax_t limit);
