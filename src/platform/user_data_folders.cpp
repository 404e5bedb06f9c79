#include "platform/user_data_folders.h"

#include <string>
#include <system_error>

#include "platform/services.h"

namespace platform {

namespace {

constexpr const char* user_data_levels[] = {
    "Velmorant Equation Editor",
    "Velmorant Solo",
    "Velmorant User Data v7",
};

constexpr const char* user_data_fallback_level = "Velmorant User Data v7";
constexpr const char* style_sets_level = "StyleSets";

// A level that is a folder already counts as present; one that is a file cannot be made.
bool ensure_folder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  return std::filesystem::create_directory(folder, error) && !error;
}

std::filesystem::path with_trailing_separator(std::filesystem::path folder) {
  if (!folder.native().ends_with('/')) folder += '/';
  return folder;
}

}  // namespace

std::optional<std::filesystem::path> get_user_data_folder(const folders& folders) {
  std::filesystem::path folder = folders.documents_folder();
  if (!folder.empty()) {
    if (!ensure_folder(folder)) return std::nullopt;
    for (const char* level : user_data_levels) {
      folder /= level;
      if (!ensure_folder(folder)) return std::nullopt;
    }
    return with_trailing_separator(folder);
  }
  const std::filesystem::path program = folders.program_folder();
  if (program.empty()) return std::nullopt;
  folder = program / user_data_fallback_level;
  if (!ensure_folder(folder)) return std::nullopt;
  return with_trailing_separator(folder);
}

std::optional<std::filesystem::path> get_style_sets_folder(const folders& folders,
                                                           const import_export_values& options) {
  const std::string& chosen = options.default_path_style_set;
  std::error_code error;
  if (options.use_default_path_style_set == 1 && chosen.size() > 2 &&
      std::filesystem::is_directory(chosen, error)) {
    return with_trailing_separator(chosen);
  }
  const std::optional<std::filesystem::path> user_data = get_user_data_folder(folders);
  if (!user_data) return std::nullopt;
  const std::filesystem::path folder = *user_data / style_sets_level;
  if (!ensure_folder(folder)) return std::nullopt;
  return with_trailing_separator(folder);
}

std::optional<std::filesystem::path> get_style_sets_folder() {
  const services& installed = current_services();
  return get_style_sets_folder(installed.folder_source, installed.state.import_export);
}

}  // namespace platform
