#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "platform/import_export_values.h"

namespace platform {

// The folders below return a path that ends with a separator, so a file name can be appended as
// text; nullopt when the folder neither exists nor can be created.

// "<documents>/Velmorant Equation Editor/Velmorant Solo/Velmorant User Data v7/", each level created
// when missing; without a documents folder, "<program folder>/Velmorant User Data v7/".
std::optional<std::filesystem::path> get_user_data_folder(const folders& folders);

// The option folder "DefaultPathStyleSet" when "UseDefaultPathStyleSet" is 1 and it names an
// existing folder of more than two characters; otherwise the user data folder's "StyleSets/",
// created when missing.
std::optional<std::filesystem::path> get_style_sets_folder(const folders& folders,
                                                           const import_export_values& options);

// The folders below go through the installed services (platform/services.h). When the user data
// folder cannot be had they show "Can not create [Velmorant User Data v7] folder! ..." once per
// run and give nullopt.

std::optional<std::filesystem::path> get_user_data_folder();
std::optional<std::filesystem::path> get_style_sets_folder();

// "Clips/", or with a category "Clips/<category>/"; nullopt for a category that is not a plain
// folder name (empty is none; ".", ".." and names with "/" are refused).
std::optional<std::filesystem::path> get_clips_folder(std::string_view category = {});
std::optional<std::filesystem::path> get_color_folder();          // "Color/"
std::optional<std::filesystem::path> get_temporary_folder();      // "Temporary/"
std::optional<std::filesystem::path> get_auto_recovery_folder();  // "AutoRecovery/"

// The clip categories: the names of the folders in the clips folder, sorted.
std::vector<std::string> list_clip_folders();

}  // namespace platform
