/*
 * Lists, creates, renames and deletes the subfolders that group clips. The changing functions
 * check names before building a path from them and use the error-code forms of the file-system
 * calls, so a refused operation comes back as a message. Those messages are views of constants, so
 * callers may keep them without copying.
 */
#include "app/clips/clip_folders.h"

#include <algorithm>
#include <system_error>

#include "app/clips/clip_folder_files.h"

namespace {

constexpr std::string_view enter_name = "Please enter a folder name";
constexpr std::string_view already_exists = "Folder already exists";
constexpr std::string_view create_failed = "Failed to create folder.\nPlease enter a valid folder name.\n";
constexpr std::string_view rename_failed = "Failed to change folder name";
constexpr std::string_view delete_failed = "Failed to delete folder";

}  // namespace

std::vector<std::string> clip_folder_names(const std::filesystem::path& clips_folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(clips_folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) names.push_back(it->path().filename().string());
  }
  // The directory gives its entries in no fixed order. The sort is bytewise, so "Z" stands before
  // "a".
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string_view> create_clip_folder(const std::filesystem::path& clips_folder, std::string_view name) {
  if (name.empty()) return enter_name;
  // A name that would reach outside the clips folder cannot be created.
  if (!is_valid_clip_name(name)) return create_failed;
  const std::filesystem::path folder = clips_folder / std::string(name);
  std::error_code error;
  if (std::filesystem::exists(folder, error)) return already_exists;
  // create_directory also answers false without an error when the folder has come into being since
  // the check above.
  if (!std::filesystem::create_directory(folder, error) || error) return create_failed;
  if (!write_clip_list(folder, {})) return create_failed;
  return std::nullopt;
}

std::optional<std::string_view> rename_clip_folder(const std::filesystem::path& clips_folder, std::string_view old_name,
                                                   std::string_view new_name) {
  if (new_name.empty()) return enter_name;
  // The old name is checked as well because it becomes part of a path: ".." would otherwise rename
  // a folder outside this one.
  if (!is_valid_clip_name(new_name) || !is_valid_clip_name(old_name)) return rename_failed;
  const std::filesystem::path target = clips_folder / std::string(new_name);
  std::error_code error;
  // Checked first because a rename may replace an existing empty folder on some platforms.
  if (std::filesystem::exists(target, error)) return already_exists;
  std::filesystem::rename(clips_folder / std::string(old_name), target, error);
  if (error) return rename_failed;
  return std::nullopt;
}

std::optional<std::string_view> delete_clip_folder(const std::filesystem::path& clips_folder, std::string_view name) {
  if (!is_valid_clip_name(name)) return delete_failed;
  const std::filesystem::path folder = clips_folder / std::string(name);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // The first entry that is not a regular file, or that cannot be deleted, stops the work; files
    // deleted before it stay deleted.
    if (!it->is_regular_file(error) || !std::filesystem::remove(it->path(), error)) return delete_failed;
  }
  // This remove is not recursive and takes only an empty folder. The error test also catches a
  // folder that could not be opened, for which the loop never ran.
  if (error || !std::filesystem::remove(folder, error)) return delete_failed;
  return std::nullopt;
}
