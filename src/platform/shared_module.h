#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One of the program's own shared modules, opened on first use and kept until the process ends.
struct module_entry {
  // The entry symbol's address; null when the module did not load.
  void* address = nullptr;
  // Why it did not: each place tried and what went wrong there.
  std::string failure;
};

// Opens `file` from the first folder that holds a copy that loads and has `entry`. A relative
// folder is taken from the folder of the running program's real file (its symbolic links resolved),
// so that a program moved with its modules still finds them.
module_entry load_module_entry(std::string_view file, std::span<const std::filesystem::path> folders,
                               const char* entry);

}  // namespace platform
