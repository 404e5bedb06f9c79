#pragma once

#include <filesystem>

namespace platform {

// The special folders the program asks the system for. An empty path means the system could not
// name that folder.
class folders {
 public:
  virtual ~folders() = default;

  virtual std::filesystem::path documents_folder() const = 0;
  virtual std::filesystem::path config_folder() const = 0;
  // The folder that holds the program file.
  virtual std::filesystem::path program_folder() const = 0;
};

}  // namespace platform
