#pragma once

#include <filesystem>
#include <span>
#include <string_view>

// File > Open refuses a file that a document already shows, with this message.
inline constexpr std::string_view already_open_message = "File already opened!";

// The file's canonical path: absolute, with links and "." or ".." resolved as far as the file
// exists; the path in normal form when it cannot be resolved.
std::filesystem::path canonical_form(const std::filesystem::path& file);

// Whether `file` is one of the open documents' files: the same file by its canonical path (links
// and "." or ".." resolved), so a file of the same name in another folder is not. Documents
// without a file pass an empty path, which matches nothing.
bool is_already_open(const std::filesystem::path& file, std::span<const std::filesystem::path> open_files);
