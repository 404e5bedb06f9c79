/*
 * Finds the program's data folders and creates missing ones on the way. The overloads that take a
 * folders argument compute and create without any message; those without one use the installed
 * services and can show the failure box. Clips, Color, Temporary and AutoRecovery go through
 * subfolder, which first gets the user data folder, so its levels are checked again on each lookup
 * rather than cached. A flag in app_state holds the message back after its first showing.
 */
#include "platform/user_data_folders.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/message_box.h"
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
constexpr const char* clips_level = "Clips";
constexpr const char* color_level = "Color";
constexpr const char* temporary_level = "Temporary";
constexpr const char* auto_recovery_level = "AutoRecovery";
constexpr std::string_view folder_failure_message =
    "Can not create [Velmorant User Data v7] folder! \nPlease make sure that you have the right privilege to "
    "create a folder in the current location.";

// A level that is a folder already counts as present; one that is a file cannot be made.
bool ensure_folder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  // The parent must already exist, since create_directory makes just the last level.
  return std::filesystem::create_directory(folder, error) && !error;
}

// The slash is added as text, and the test avoids doubling it. An empty path would become "/", the
// root, so callers pass a folder that has a name.
std::filesystem::path with_trailing_separator(std::filesystem::path folder) {
  if (!folder.native().ends_with('/')) folder += '/';
  return folder;
}

}  // namespace

std::optional<std::filesystem::path> get_user_data_folder(const folders& folders) {
  std::filesystem::path folder = folders.documents_folder();
  if (!folder.empty()) {
    // A documents folder that is named but cannot be made ends the search here; the program folder
    // is used just when no documents folder is named.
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
  // With the option at 1, "/a" has two characters and falls through to the user data folder, while
  // "/ab" is taken if it is an existing folder.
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

namespace {

// A failure to create is reported; folders that name nothing at all (the inert services, the
// developer tool) are no failure.
template <typename Folder>
Folder reported(Folder folder) {
  const services& installed = current_services();
  const bool names_a_folder =
      !installed.folder_source.documents_folder().empty() || !installed.folder_source.program_folder().empty();
  // A reference into the shared state, so setting it below silences later failures from every
  // getter that passes through here.
  bool& reported_before = installed.state.user_data_folder_reported;
  if (!folder && names_a_folder && !reported_before) {
    reported_before = true;
    show_message_box(folder_failure_message);
  }
  return folder;
}

// Calls the getter without arguments, so a failure to get the user data folder is reported, while
// a failure to make the subfolder itself gives nullopt without a message.
std::optional<std::filesystem::path> subfolder(std::string_view name) {
  const std::optional<std::filesystem::path> user_data = get_user_data_folder();
  if (!user_data) return std::nullopt;
  const std::filesystem::path folder = *user_data / name;
  if (!ensure_folder(folder)) return std::nullopt;
  return with_trailing_separator(folder);
}

bool is_plain_folder_name(std::string_view name) {
  // A NUL is refused because the system takes paths as C strings and would cut the name short
  // there.
  return name != "." && name != ".." && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::filesystem::path> get_user_data_folder() {
  return reported(get_user_data_folder(current_services().folder_source));
}

std::optional<std::filesystem::path> get_style_sets_folder() {
  const services& installed = current_services();
  return reported(get_style_sets_folder(installed.folder_source, installed.state.import_export));
}

std::optional<std::filesystem::path> get_clips_folder(std::string_view category) {
  // Checked before anything is created, so a refused category leaves no new folder behind.
  if (!category.empty() && !is_plain_folder_name(category)) return std::nullopt;
  std::optional<std::filesystem::path> clips = subfolder(clips_level);
  if (!clips || category.empty()) return clips;
  const std::filesystem::path folder = *clips / category;
  if (!ensure_folder(folder)) return std::nullopt;
  return with_trailing_separator(folder);
}

std::optional<std::filesystem::path> get_color_folder() { return subfolder(color_level); }

std::optional<std::filesystem::path> get_temporary_folder() { return subfolder(temporary_level); }

std::optional<std::filesystem::path> get_auto_recovery_folder() { return subfolder(auto_recovery_level); }

std::vector<std::string> list_clip_folders() {
  std::vector<std::string> names;
  const std::optional<std::filesystem::path> clips = get_clips_folder();
  if (!clips) return names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*clips, error)) {
    std::error_code kind_error;
    if (entry.is_directory(kind_error)) names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified. The sort compares bytes, so "Zeta" comes before "alpha".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
