#pragma once

#include <filesystem>
#include <optional>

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

// The same through the installed services (platform/services.h).
std::optional<std::filesystem::path> get_style_sets_folder();

}  // namespace platform
