#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The clip folder dialogs' file-system work on the subfolders of the clips folder. Each answers
// nothing on success, else the message to show; a failure leaves what it has not reached in place.

// The subfolders, sorted by name.
std::vector<std::string> clip_folder_names(const std::filesystem::path& clips_folder);
// A new subfolder with an empty "Clips.lst".
std::optional<std::string_view> create_clip_folder(const std::filesystem::path& clips_folder, std::string_view name);
std::optional<std::string_view> rename_clip_folder(const std::filesystem::path& clips_folder, std::string_view old_name,
                                                   std::string_view new_name);
// Deletes the subfolder's files and then the folder; a folder that holds a folder is kept.
std::optional<std::string_view> delete_clip_folder(const std::filesystem::path& clips_folder, std::string_view name);
