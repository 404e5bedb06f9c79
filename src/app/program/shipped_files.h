#pragma once

#include <filesystem>
#include <string_view>

// What the program ships lies in "share/velmorant" beside the "bin" folder of an installed
// program; a program run from the build tree takes the tree's own (`built`).
std::filesystem::path shipped_folder(const std::filesystem::path& program, std::string_view name,
                                     const std::filesystem::path& built);
std::filesystem::path shipped_file(const std::filesystem::path& program, std::string_view name,
                                   const std::filesystem::path& built);
