#pragma once

#include <filesystem>
#include <utility>

#include "platform/folders.h"

namespace platform {

// Folders given by the caller (tests point them into a temporary folder). Left empty, they name
// no folder, so nothing on the machine is touched.
class fixed_folders : public folders {
 public:
  fixed_folders() = default;
  fixed_folders(std::filesystem::path documents, std::filesystem::path config, std::filesystem::path program)
      : documents_(std::move(documents)), config_(std::move(config)), program_(std::move(program)) {}

  std::filesystem::path documents_folder() const override { return documents_; }
  std::filesystem::path config_folder() const override { return config_; }
  std::filesystem::path program_folder() const override { return program_; }

 private:
  std::filesystem::path documents_;
  std::filesystem::path config_;
  std::filesystem::path program_;
};

}  // namespace platform
