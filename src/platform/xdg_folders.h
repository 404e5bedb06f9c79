#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/folders.h"

namespace platform {

// Reads one environment variable; nullopt when it is not set.
using environment_reader = std::function<std::optional<std::string>(std::string_view name)>;

environment_reader process_environment();

// The user's folders as the XDG base-directory and user-dirs conventions name them:
// config is $XDG_CONFIG_HOME (an absolute path) or $HOME/.config; documents is XDG_DOCUMENTS_DIR
// of "user-dirs.dirs" in the config folder, else $HOME/Documents.
class xdg_folders : public folders {
 public:
  explicit xdg_folders(environment_reader environment = process_environment());

  std::filesystem::path documents_folder() const override;
  std::filesystem::path config_folder() const override;
  std::filesystem::path program_folder() const override;

 private:
  std::filesystem::path home_folder() const;

  environment_reader environment_;
};

// The documents folder that a "user-dirs.dirs" text names (XDG_DOCUMENTS_DIR="$HOME/..." or an
// absolute path; the last valid line counts), with "$HOME" replaced by home; nullopt when it names none.
std::optional<std::filesystem::path> documents_folder_from_user_dirs(std::string_view text,
                                                                     const std::filesystem::path& home);

}  // namespace platform
